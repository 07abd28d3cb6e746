#pragma once

#include "core/LogSink.h"
#include "services/AdvertiserService.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/thread-watch.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tandrel {

// Advertises the control service by DNS-SD through the Avahi daemon, with the folder revision in
// the TXT record. Avahi runs on a threaded poll of its own; every Avahi object is touched only
// with that poll's lock held. Log lines are handed to a relay thread, so `onLog` never runs under
// Avahi's lock. A missing daemon is waited for: the service is published when it appears.
class BonjourAdvertiser : public AdvertiserService {
  public:
    static constexpr const char* serviceType = "_tandrel._tcp";
    static constexpr const char* serviceDomain = "local";

    BonjourAdvertiser();
    ~BonjourAdvertiser() override;
    BonjourAdvertiser(const BonjourAdvertiser&) = delete;
    BonjourAdvertiser& operator=(const BonjourAdvertiser&) = delete;

    void setOnLog(LogSink onLog) override;
    void setOnStatus(std::function<void(const AdvertiserStatus&)> onStatus) override;
    void publish(std::uint16_t port, const std::string& name, std::uint64_t revision) override;
    void updateRevision(std::uint64_t revision) override;
    void withdraw() override;

    // The RFC 6763 TXT record: the single string rev=<decimal>, length-prefixed.
    static std::vector<std::uint8_t> txtRecord(std::uint64_t revision);

  private:
    // What the host asked to be advertised; `name` becomes the alternative after a conflict.
    struct Wanted {
        std::uint16_t port;
        std::string name;
        std::uint64_t revision;
        std::string requestedName;
    };
    struct FreePoll {
        void operator()(AvahiThreadedPoll* poll) const { avahi_threaded_poll_free(poll); }
    };
    struct FreeClient {
        void operator()(AvahiClient* client) const { avahi_client_free(client); }
    };
    struct FreeGroup {
        void operator()(AvahiEntryGroup* group) const { avahi_entry_group_free(group); }
    };
    class PollLock;

    static void clientChanged(AvahiClient* client, AvahiClientState state, void* self);
    static void groupChanged(AvahiEntryGroup* group, AvahiEntryGroupState state, void* self);
    // Runs on the poll's thread, with its lock held: replaces a client the daemon dropped.
    static void reconnect(AvahiTimeout* timeout, void* self);
    // These run with the poll's lock held.
    void connectClient();
    void clientStateIs(AvahiClientState state);
    void registerService();
    void failRegistering(int error);
    void dropGroup();
    void reportFailure(int error);
    void report(std::string line);
    void reportStatus(AdvertiserStatus::State state, std::string error = {});

    // The relay that runs onLog outside Avahi's lock, in order.
    asio::io_context relay_;
    asio::executor_work_guard<asio::io_context::executor_type> keepRelaying_;
    std::thread relayThread_;

    // Freed in this order's reverse, after the poll has stopped.
    std::unique_ptr<AvahiThreadedPoll, FreePoll> poll_;
    bool pollRunning_ = false;
    // Guarded by the poll's lock from here on.
    std::unique_ptr<AvahiClient, FreeClient> client_;
    int clientError_ = 0;
    std::unique_ptr<AvahiEntryGroup, FreeGroup> group_;
    std::optional<Wanted> wanted_;
    bool missingDaemonReported_ = false;
    LogSink onLog_;
    std::function<void(const AdvertiserStatus&)> onStatus_;
};

} // namespace tandrel
