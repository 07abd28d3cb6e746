/*
 * Publishes one service through Avahi and keeps it published across daemon restarts, host name
 * changes and name collisions. The request is kept in wanted_, and the client's state decides when
 * registerService() turns it into an entry group. Avahi's callbacks run on the poll's thread with
 * the poll's lock held, so calls from other threads take PollLock once that thread is running. Log
 * lines and statuses are posted to a relay thread of their own, which runs the sinks one after
 * another.
 */
#include "discovery/BonjourAdvertiser.h"

#include "core/ThreadName.h"

#include <asio/post.hpp>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/strlst.h>
#include <avahi-common/timeval.h>

#include <utility>

namespace tandrel {

namespace {
// Each alternative name differs from the last; a daemon that refuses this many is broken.
constexpr int maxNameAttempts = 100;

struct FreeStringList {
    void operator()(AvahiStringList* list) const { avahi_string_list_free(list); }
};
using StringList = std::unique_ptr<AvahiStringList, FreeStringList>;

StringList txtList(std::uint64_t revision) {
    const auto record = BonjourAdvertiser::txtRecord(revision);
    AvahiStringList* list = nullptr;
    avahi_string_list_parse(record.data(), record.size(), &list);
    return StringList(list);
}

// "Desk" becomes "Desk #2", and "Desk #2" becomes "Desk #3". Avahi returns null when it can offer
// no alternative, and the suffix is then added here.
std::string nextName(const std::string& name) {
    const std::unique_ptr<char, void (*)(void*)> alternative(
        avahi_alternative_service_name(name.c_str()), avahi_free);
    return alternative ? std::string(alternative.get()) : name + " #2";
}
} // namespace

// Holds the threaded poll's lock: what main-thread calls need before touching Avahi objects.
class BonjourAdvertiser::PollLock {
  public:
    // Must not be taken inside an Avahi callback: the poll's thread already holds this lock there.
    explicit PollLock(AvahiThreadedPoll* poll) : poll_(poll) { avahi_threaded_poll_lock(poll_); }
    ~PollLock() { avahi_threaded_poll_unlock(poll_); }
    PollLock(const PollLock&) = delete;
    PollLock& operator=(const PollLock&) = delete;

  private:
    AvahiThreadedPoll* poll_;
};

// A TXT string is one length byte followed by that many bytes: revision 7 gives 5 and then
// "rev=7".
std::vector<std::uint8_t> BonjourAdvertiser::txtRecord(std::uint64_t revision) {
    const std::string entry = "rev=" + std::to_string(revision); // at most 24 bytes
    std::vector<std::uint8_t> record;
    record.reserve(entry.size() + 1);
    record.push_back(static_cast<std::uint8_t>(entry.size()));
    record.insert(record.end(), entry.begin(), entry.end());
    return record;
}

BonjourAdvertiser::BonjourAdvertiser()
    : keepRelaying_(relay_.get_executor()), poll_(avahi_threaded_poll_new()) {
    // The work guard in keepRelaying_ keeps run() from returning while no report is queued.
    relayThread_ = std::thread([this] {
        nameThisThread("bonjour");
        relay_.run();
    });
    if (!poll_)
        return;
    connectClient(); // the poll's thread is not running yet: no lock needed
    pollRunning_ = avahi_threaded_poll_start(poll_.get()) == 0;
}

BonjourAdvertiser::~BonjourAdvertiser() {
    // Stopping waits for the poll's thread to end, so no callback can run while the objects below
    // are freed.
    if (pollRunning_)
        avahi_threaded_poll_stop(poll_.get());
    // Freeing the client withdraws whatever it still has published.
    group_.reset();
    // Freeing a client also frees its groups, so group_ has to go first; the poll goes last
    // because the client uses it until it is freed.
    client_.reset();
    poll_.reset();
    // Without the guard, run() delivers the reports still queued and then returns, which lets the
    // join finish.
    keepRelaying_.reset();
    relayThread_.join();
}

void BonjourAdvertiser::setOnLog(LogSink onLog) {
    // With no poll thread there is no callback that could read the sink during the change.
    if (!pollRunning_) {
        onLog_ = std::move(onLog);
        return;
    }
    PollLock lock(poll_.get());
    onLog_ = std::move(onLog);
}

void BonjourAdvertiser::setOnStatus(std::function<void(const AdvertiserStatus&)> onStatus) {
    if (!pollRunning_) {
        onStatus_ = std::move(onStatus);
        return;
    }
    PollLock lock(poll_.get());
    onStatus_ = std::move(onStatus);
}

void BonjourAdvertiser::publish(std::uint16_t port, const std::string& name,
                                std::uint64_t revision) {
    const auto run = [&] {
        // Registration happens only while group_ is empty, so the old service has to go before the
        // new request can be registered.
        dropGroup();
        // The name goes in twice: requestedName keeps what was asked for, while name moves on with
        // each collision. Statuses carry both.
        wanted_ = Wanted{port, name, revision, name};
        missingDaemonReported_ = false;
        report("Advertising " + std::string(serviceType) + ". on port " + std::to_string(port) +
               " rev=" + std::to_string(revision));
        reportStatus(AdvertiserStatus::State::publishing);
        if (!pollRunning_) {
            // Nothing can be registered without the poll's thread. If the client itself was made
            // without an error, clientError_ is 0 and the no-memory code is reported in its place.
            reportFailure(clientError_ ? clientError_ : AVAHI_ERR_NO_MEMORY);
            return;
        }
        // A client that failed for good is replaced; a waiting one publishes when it can.
        if (!client_ || avahi_client_get_state(client_.get()) == AVAHI_CLIENT_FAILURE) {
            client_.reset();
            connectClient();
        } else {
            // A client whose state stays the same makes no new callback, so its present state is
            // replayed for the new request: a running one registers at once, a connecting one
            // reports the missing daemon.
            clientStateIs(avahi_client_get_state(client_.get()));
        }
    };
    if (!pollRunning_)
        return run();
    PollLock lock(poll_.get());
    run();
}

void BonjourAdvertiser::updateRevision(std::uint64_t revision) {
    if (!pollRunning_)
        return;
    PollLock lock(poll_.get());
    if (!wanted_)
        return;
    wanted_->revision = revision;
    if (!group_)
        return; // registering later uses the new revision
    const StringList txt = txtList(revision);
    // Changes the record inside the existing group, so the service is not withdrawn meanwhile. The
    // name must be the current one, after any collisions, for Avahi to find the entry.
    const int result = avahi_entry_group_update_service_txt_strlst(
        group_.get(), AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
        wanted_->name.c_str(), serviceType, serviceDomain, txt.get());
    if (result < 0)
        report("Bonjour TXT update failed: " + std::string(avahi_strerror(result)) + " (" +
               std::to_string(result) + ")");
}

void BonjourAdvertiser::withdraw() {
    if (!pollRunning_)
        return;
    PollLock lock(poll_.get());
    dropGroup();
    // Comes before wanted_ is cleared, because reportStatus() drops a status without a request. A
    // second withdraw() therefore reports nothing.
    if (wanted_)
        reportStatus(AdvertiserStatus::State::withdrawn);
    wanted_.reset();
}

void BonjourAdvertiser::connectClient() {
    // With AVAHI_CLIENT_NO_FAIL a missing daemon is no error here: the client is created in the
    // connecting state and waits for one.
    int error = 0;
    // Calls back at once with the first state; clientChanged ignores that until client_ is set.
    AvahiClient* client = avahi_client_new(avahi_threaded_poll_get(poll_.get()),
                                           AVAHI_CLIENT_NO_FAIL, clientChanged, this, &error);
    client_.reset(client);
    clientError_ = error;
    if (!client_) {
        if (wanted_)
            reportFailure(error);
        return;
    }
    // Makes up for the first state, which the callback passed over.
    clientStateIs(avahi_client_get_state(client_.get()));
}

void BonjourAdvertiser::clientChanged(AvahiClient* client, AvahiClientState state, void* self) {
    auto& advertiser = *static_cast<BonjourAdvertiser*>(self);
    if (advertiser.client_.get() == client)
        advertiser.clientStateIs(state);
}

void BonjourAdvertiser::clientStateIs(AvahiClientState state) {
    switch (state) {
    case AVAHI_CLIENT_S_RUNNING:
        // A group that already exists is left alone, so a repeated running state does not register
        // the service twice.
        if (wanted_ && !group_)
            registerService();
        return;
    case AVAHI_CLIENT_S_REGISTERING:
    case AVAHI_CLIENT_S_COLLISION:
        // The host name is being (re)established; the service follows once it is.
        dropGroup();
        if (wanted_)
            reportStatus(AdvertiserStatus::State::publishing);
        return;
    case AVAHI_CLIENT_CONNECTING:
        // No daemon (yet, or any more): publish once it appears.
        dropGroup();
        // One report per wait: the flag is cleared by publish() and when a registration starts.
        if (wanted_ && !missingDaemonReported_) {
            missingDaemonReported_ = true;
            reportFailure(AVAHI_ERR_NO_DAEMON);
        }
        return;
    case AVAHI_CLIENT_FAILURE:
        dropGroup();
        if (avahi_client_errno(client_.get()) == AVAHI_ERR_DISCONNECTED) {
            // The daemon went away: a new client waits for it, and publishes when it is back.
            // Not from inside the old client's callback, which must not free it.
            const AvahiPoll* api = avahi_threaded_poll_get(poll_.get());
            timeval now{};
            // With no delay added, the timer is due at once, but it fires from the poll's loop
            // only after this callback has returned.
            api->timeout_new(api, avahi_elapse_time(&now, 0, 0), reconnect, this);
            return;
        }
        if (wanted_)
            reportFailure(avahi_client_errno(client_.get()));
        return;
    }
}

void BonjourAdvertiser::reconnect(AvahiTimeout* timeout, void* self) {
    auto& advertiser = *static_cast<BonjourAdvertiser*>(self);
    // No pointer to the timeout was kept when it was made, so its own callback has to free it.
    avahi_threaded_poll_get(advertiser.poll_.get())->timeout_free(timeout);
    advertiser.client_.reset();
    advertiser.connectClient();
}

void BonjourAdvertiser::registerService() {
    missingDaemonReported_ = false;
    // After a network collision groupChanged() comes here with a group it has just emptied, and
    // that one is filled again.
    if (!group_)
        group_.reset(avahi_entry_group_new(client_.get(), groupChanged, this));
    if (!group_)
        return reportFailure(avahi_client_errno(client_.get()));
    const StringList txt = txtList(wanted_->revision);
    for (int attempt = 0;; ++attempt) {
        const int result = avahi_entry_group_add_service_strlst(
            group_.get(), AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
            wanted_->name.c_str(), serviceType, serviceDomain, nullptr, wanted_->port, txt.get());
        // This collision is with a name the local daemon already holds; those on the network
        // arrive later through groupChanged(). Attempts 0 to 99 each move to the next name, and a
        // collision on attempt 100 is reported as a failure.
        if (result == AVAHI_ERR_COLLISION && attempt < maxNameAttempts) {
            wanted_->name = nextName(wanted_->name);
            continue;
        }
        if (result < 0)
            return failRegistering(result);
        break;
    }
    // Success only means that the daemon accepted the group; groupChanged() learns whether the
    // name was established.
    if (const int result = avahi_entry_group_commit(group_.get()); result < 0)
        failRegistering(result);
}

void BonjourAdvertiser::failRegistering(int error) {
    dropGroup(); // so that a group exists only while it holds the service
    reportFailure(error);
}

void BonjourAdvertiser::groupChanged(AvahiEntryGroup* group, AvahiEntryGroupState state,
                                     void* self) {
    auto& advertiser = *static_cast<BonjourAdvertiser*>(self);
    // Also called while avahi_entry_group_new runs, before group_ is set.
    if (advertiser.group_.get() != group || !advertiser.wanted_)
        return;
    switch (state) {
    case AVAHI_ENTRY_GROUP_ESTABLISHED:
        advertiser.report("Bonjour published: " + advertiser.wanted_->name);
        advertiser.reportStatus(AdvertiserStatus::State::published);
        return;
    case AVAHI_ENTRY_GROUP_COLLISION:
        // Someone else on the network has the name: take the next one, as Avahi names them.
        advertiser.wanted_->name = nextName(advertiser.wanted_->name);
        // Empties the group but keeps it, since this is the callback of that very group.
        avahi_entry_group_reset(group);
        advertiser.registerService();
        return;
    case AVAHI_ENTRY_GROUP_FAILURE:
        advertiser.reportFailure(avahi_client_errno(avahi_entry_group_get_client(group)));
        return;
    case AVAHI_ENTRY_GROUP_UNCOMMITED:
    case AVAHI_ENTRY_GROUP_REGISTERING:
        return;
    }
}

void BonjourAdvertiser::dropGroup() {
    group_.reset();
}

void BonjourAdvertiser::reportFailure(int error) {
    const std::string text =
        std::string(avahi_strerror(error)) + " (" + std::to_string(error) + ")";
    report("Bonjour publish failed: " + text);
    reportStatus(error == AVAHI_ERR_NO_DAEMON ? AdvertiserStatus::State::noDaemon
                                              : AdvertiserStatus::State::failed,
                 text);
}

void BonjourAdvertiser::report(std::string line) {
    // The task holds its own copy of the sink, so a line already queued still goes to the sink
    // that was set when it was reported.
    if (onLog_)
        asio::post(relay_, [sink = onLog_, line = std::move(line)] { sink(line); });
}

void BonjourAdvertiser::reportStatus(AdvertiserStatus::State state, std::string error) {
    if (!onStatus_ || !wanted_)
        return;
    // Names are copied now, so a queued status keeps the name it was about even if a later
    // collision changes it.
    AdvertiserStatus status{state, wanted_->requestedName, wanted_->name, std::move(error)};
    // Through the relay, as log lines: in order, and never under Avahi's lock.
    asio::post(relay_, [sink = onStatus_, status = std::move(status)] { sink(status); });
}

} // namespace tandrel
