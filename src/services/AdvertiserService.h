#pragma once

#include "core/LogSink.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tandrel {

// Where the advertisement stands, as the DNS-SD daemon last said.
struct AdvertiserStatus {
    enum class State { withdrawn, publishing, published, noDaemon, failed };
    State state = State::withdrawn;
    std::string requestedName;
    // The name published: another than the one requested after a name collision.
    std::string name;
    // The daemon's description of the failure.
    std::string error;
    bool operator==(const AdvertiserStatus&) const = default;
};

// What the host sees of the DNS-SD advertiser.
class AdvertiserService {
  public:
    virtual ~AdvertiserService() = default;
    virtual void setOnLog(LogSink onLog) = 0;
    // Each change of the status, from any thread, in order; set once.
    virtual void setOnStatus(std::function<void(const AdvertiserStatus&)> onStatus) = 0;
    virtual void publish(std::uint16_t port, const std::string& name, std::uint64_t revision) = 0;
    // Sets the TXT record of the published service; does nothing when none is published.
    virtual void updateRevision(std::uint64_t revision) = 0;
    virtual void withdraw() = 0;
};

} // namespace tandrel
