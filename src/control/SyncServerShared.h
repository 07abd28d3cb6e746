#pragma once

// The state a SyncServer shares with its sessions. Only the control server's own files include
// this: the server's public header names the type and nothing more.

#include "control/SessionAdmission.h"
#include "control/SyncServer.h"
#include "folder/ListingBuilds.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tandrel {

class SyncConnection;

// Held by the server and by each session thread, which may still be finishing as the server
// goes; the sessions never hold the server itself.
struct SyncServerShared : std::enable_shared_from_this<SyncServerShared> {
    SyncServerShared(ControlServerConfig c, SessionLimits l);

    void log(const std::string& line) const { writeLog(config.onLog, line); }
    void clientsChanged() const {
        if (config.onClientsChanged)
            config.onClientsChanged();
    }

    ControlServerConfig config;
    const SessionLimits limits;
    const std::shared_ptr<SessionAdmission> admission;
    ListingBuilds listings; // of config.root

    // One authenticated session.
    struct LiveSession {
        std::shared_ptr<SyncConnection> connection;
        // Since when it has waited for its next request; nothing while it answers one.
        std::optional<std::chrono::steady_clock::time_point> idleSince;
    };
    using LiveSessions = std::multimap<std::string, LiveSession>;

    std::mutex liveLock; // guards liveSessions only
    // Every authenticated session, under the client id it last authenticated as.
    LiveSessions liveSessions;

    // The entry of `connection` under `clientId`, or end(); under liveLock.
    LiveSessions::iterator findLive(const std::string& clientId,
                                    const std::shared_ptr<SyncConnection>& connection) {
        auto [first, last] = liveSessions.equal_range(clientId);
        auto it = std::find_if(
            first, last, [&](const auto& entry) { return entry.second.connection == connection; });
        return it == last ? liveSessions.end() : it;
    }
    // Erases the entry of `connection` under `clientId`; under liveLock.
    void forgetLive(const std::string& clientId,
                    const std::shared_ptr<SyncConnection>& connection) {
        if (auto it = findLive(clientId, connection); it != liveSessions.end())
            liveSessions.erase(it);
    }
    // The session of `clientId` that has waited longest for a request, or end() when every one
    // is answering; under liveLock.
    LiveSessions::iterator longestIdle(const std::string& clientId);

    // A session accepted and admitted, waiting for a thread.
    struct Pending {
        std::shared_ptr<SyncConnection> connection;
        std::shared_ptr<SessionAdmission::Ticket> ticket;
        std::chrono::steady_clock::time_point accepted;
    };
    // Session threads by id, each serving a connection or waiting for the next one; ended ones
    // waiting to be joined.
    struct Running {
        std::shared_ptr<SyncConnection> connection; // empty while the thread waits
        std::thread thread;
    };
    std::mutex sessionsLock; // guards the fields below
    std::condition_variable sessionEnded;
    std::condition_variable sessionQueued;
    std::map<std::uint64_t, Running> running;
    std::deque<Pending> pending;
    std::size_t waitingThreads = 0;
    std::vector<std::thread> ended;
    std::uint64_t nextSessionId = 0;
    bool accepting = false;

    bool hasRoomForAuthenticated() {
        std::lock_guard guard(liveLock);
        return liveSessions.size() < limits.maxAuthenticated;
    }
    void startSession(std::shared_ptr<SyncConnection> connection, SessionAdmission::Ticket ticket,
                      std::chrono::steady_clock::time_point accepted);
    void joinEnded();

  private:
    // The body of a session thread: serves `first`, then whatever is queued for it until it has
    // waited threadLinger for nothing or the server stops.
    void serveSessions(std::uint64_t id, Pending first);
    std::optional<Pending> nextSession(std::uint64_t id);
    void finishThread(std::uint64_t id);
};

} // namespace tandrel
