#pragma once

#include "app/HostModel.h"
#include "app/LocalControlServer.h"
#include "core/LogSink.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace tandrel {

// The subscribers of the local control socket: each gets the host's whole state first, then every
// change of it as it happens, numbered in one sequence shared by all (docs/local-control.md). A
// subscriber that falls too far behind is dropped with a log line; nobody waits for one. Main
// thread only.
class StateSubscriptions {
  public:
    static constexpr int version = 1;

    StateSubscriptions(HostModel& host, LogSink onLog);
    ~StateSubscriptions();
    StateSubscriptions(const StateSubscriptions&) = delete;
    StateSubscriptions& operator=(const StateSubscriptions&) = delete;

    void add(std::shared_ptr<LocalStream> subscriber);
    // Tells every subscriber that the instance was asked to quit (the "quit" message), so that a
    // front end leaves with it instead of waiting for it to come back; nobody is subscribed after.
    void end();
    // The last sequence number given: the snapshot's, or the latest change's.
    std::uint64_t sequence() const { return sequence_; }

  private:
    void changed();
    // False when the subscriber is gone or was dropped.
    bool send(LocalStream& subscriber, const std::string& line);

    HostModel& host_;
    LogSink onLog_;
    int observer_ = 0;
    nlohmann::json last_; // the state as the subscribers last saw it
    std::uint64_t sequence_ = 0;
    std::vector<std::shared_ptr<LocalStream>> subscribers_;
};

} // namespace tandrel
