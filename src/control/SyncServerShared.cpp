/*
 * Holds the state shared by the accept thread and the session threads, and runs those threads from
 * start to join. startSession either queues an admitted connection for a waiting thread or starts
 * a new one, whose body serves sessions in a loop until nextSession yields nothing, then hands its
 * own handle over for joinEnded to join. The thread bookkeeping is guarded by sessionsLock, while
 * longestIdle works under liveLock, held by its caller.
 */
#include "control/SyncServerShared.h"

#include "control/SyncConnection.h"
#include "control/SyncSession.h"
#include "core/ThreadName.h"

#include <functional>
#include <system_error>

namespace tandrel {

namespace {

using Clock = std::chrono::steady_clock;

// Fills absent callbacks so that sessions can call them unchecked. The defaults refuse: without a
// real gate nobody pairs, authenticates or unpairs.
PairingGate completeGate(PairingGate gate) {
    if (!gate.pair)
        gate.pair = [](const std::string&, const std::string&, const std::string&,
                       std::optional<ClientDeviceKind>) -> PairResult {
            return PairError::wrongPIN();
        };
    if (!gate.auth)
        gate.auth = [](const std::string&, const std::string&) { return AuthOutcome::fail; };
    if (!gate.unpair)
        gate.unpair = [](const std::string&, const std::string&) { return false; };
    return gate;
}

ControlServerConfig completeConfig(ControlServerConfig config) {
    config.pairing = completeGate(std::move(config.pairing));
    if (!config.revision)
        config.revision = [] { return std::uint64_t{1}; };
    return config;
}

} // namespace

// `listings` reads the member `config`, as `c` has been moved from by then; this needs `config` to
// stay declared before it.
SyncServerShared::SyncServerShared(ControlServerConfig c, SessionLimits l)
    : config(completeConfig(std::move(c))), limits(l),
      admission(
          std::make_shared<SessionAdmission>(l.maxUnauthenticated, l.maxUnauthenticatedPerSource)),
      listings(config.root, config.revision, SyncConnection::largestJson) {}

SyncServerShared::LiveSessions::iterator
SyncServerShared::longestIdle(const std::string& clientId) {
    auto [first, last] = liveSessions.equal_range(clientId);
    // Sessions answering a request have no idleSince and are passed over. With one idle since
    // second 5, one busy and one idle since second 3, the last is chosen.
    auto longest = liveSessions.end();
    for (auto it = first; it != last; ++it)
        if (it->second.idleSince &&
            (longest == liveSessions.end() || *it->second.idleSince < *longest->second.idleSince))
            longest = it;
    return longest;
}

void SyncServerShared::startSession(std::shared_ptr<SyncConnection> connection,
                                    SessionAdmission::Ticket ticket, Clock::time_point accepted) {
    // std::function needs a copyable body, so the ticket sits behind a shared_ptr: the copy in the
    // body and the one here release the same place.
    Pending session{connection, std::make_shared<SessionAdmission::Ticket>(std::move(ticket)),
                    accepted};
    std::string failure;
    bool queued = false;
    {
        std::lock_guard guard(sessionsLock);
        if (!accepting)
            return; // the connection closes the descriptor
        // Each queued session must have a waiting thread to itself. With 2 waiting and 1 queued,
        // this one is queued too; with 2 queued, it gets a new thread.
        if (waitingThreads > pending.size()) {
            // A thread done with its last session takes it: starting one costs more than the
            // session.
            pending.push_back(std::move(session));
            queued = true;
        } else {
            const auto id = nextSessionId++;
            std::function<void()> body = [self = shared_from_this(), id, session] {
                nameThisThread("ctl", id);
                self->serveSessions(id, session);
            };
            try {
                auto thread =
                    limits.startThread ? limits.startThread(std::move(body)) : std::thread(body);
                // Still under the lock, so even a thread that ends at once finds its entry in
                // finishThread. A failed start throws before this, leaving no entry for shutDown
                // to wait on.
                running[id] = Running{connection, std::move(thread)};
            } catch (const std::system_error& error) {
                failure = error.what();
            }
        }
    }
    // Woken once the lock is free, the thread need not wait for it.
    if (queued)
        sessionQueued.notify_one();
    if (failure.empty())
        return;
    // Without a thread the session cannot run: refuse it, and only it.
    connection->close();
    session.ticket->release();
    log("Session refused: could not start a thread (" + failure + ")");
}

void SyncServerShared::serveSessions(std::uint64_t id, Pending first) {
    for (std::optional<Pending> session = std::move(first); session; session = nextSession(id)) {
        try {
            runSyncSession(shared_from_this(), session->connection, std::move(*session->ticket),
                           session->accepted);
        } catch (const std::exception&) {
            session->connection->close(); // a failure ends this session only
        }
    }
    finishThread(id);
}

std::optional<SyncServerShared::Pending> SyncServerShared::nextSession(std::uint64_t id) {
    std::unique_lock guard(sessionsLock);
    auto self = running.find(id);
    if (self == running.end() || limits.threadLinger <= std::chrono::milliseconds::zero())
        return std::nullopt;
    // Lets go of the finished connection, so that shutDown skips this thread. The iterator
    // outlives the wait because only this thread erases its entry.
    self->second.connection.reset();
    ++waitingThreads;
    sessionQueued.wait_for(guard, limits.threadLinger,
                           [this] { return !accepting || !pending.empty(); });
    --waitingThreads;
    // Looks at the queue, not at whether the wait timed out: a session queued at the last moment
    // is still taken.
    if (!accepting || pending.empty())
        return std::nullopt;
    Pending next = std::move(pending.front());
    pending.pop_front();
    self->second.connection = next.connection;
    return next;
}

void SyncServerShared::finishThread(std::uint64_t id) {
    std::lock_guard guard(sessionsLock);
    if (auto it = running.find(id); it != running.end()) {
        // A thread cannot join itself, so its handle is left for joinEnded.
        ended.push_back(std::move(it->second.thread));
        running.erase(it);
    }
    sessionEnded.notify_all();
}

void SyncServerShared::joinEnded() {
    std::vector<std::thread> finished;
    {
        std::lock_guard guard(sessionsLock);
        // Joins happen outside the lock, which a thread in `ended` may still hold while leaving
        // finishThread.
        finished.swap(ended);
    }
    for (auto& thread : finished)
        thread.join();
}

} // namespace tandrel
