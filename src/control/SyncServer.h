#pragma once

#include "core/LogThrottle.h"
#include "core/ThreadStarter.h"
#include "services/ControlService.h"

#include <asio/io_context.hpp>
#include <asio/posix/stream_descriptor.hpp>
#include <asio/steady_timer.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace tandrel {

struct SyncServerShared;

// What a connection may cost before it authenticates. A peer that never finishes would otherwise
// hold a thread and a descriptor for ever.
struct SessionLimits {
    // From accept to the end of the key agreement.
    std::chrono::milliseconds handshakeDeadline{10'000};
    // From accept to a successful auth or pair. Long enough for a person to read the code off the
    // panel and type it on a phone that connected when its pairing screen opened; the caps below
    // bound what waiting sessions cost.
    std::chrono::milliseconds authDeadline{600'000};
    // Unauthenticated sessions at once, in total and from one source address.
    std::size_t maxUnauthenticated = 64;
    std::size_t maxUnauthenticatedPerSource = 8;
    // The largest frame payload accepted before authentication.
    std::uint32_t preAuthFrameLimit = 65'536;
    // The largest frame payload accepted once authenticated: no client message comes near it.
    std::uint32_t authenticatedFrameLimit = 65'536;
    // Authenticated sessions at once, in total and of one client id. A client at its cap gets
    // in by ending its own session that has waited longest for a request, so one device can
    // never take every session.
    std::size_t maxAuthenticated = 256;
    std::size_t maxAuthenticatedPerClient = 16;
    // A reply the peer takes no byte of for this long ends the session, and with it the thread
    // and the listing it held: a phone that left the network mid-listing would otherwise keep
    // both until the kernel gives up on the connection, some fifteen minutes. As generous as the
    // HTTP server's, for a slow phone on a poor link.
    std::chrono::milliseconds sendDeadline{60'000};
    // How long a session thread that has ended its session waits for the next connection before
    // it ends too. Zero starts a thread for every session.
    std::chrono::milliseconds threadLinger{5'000};
    // Starts a session's thread. A failure refuses that session only.
    ThreadStarter startThread;
};

// The encrypted TCP control service: pairing, authentication, unpairing and the folder listing.
// Each session runs on a thread of its own, which serves a later session once this one ends if one
// comes soon; stop() ends them all.
class SyncServer : public ControlService, public std::enable_shared_from_this<SyncServer> {
  public:
    struct ServerError {
        enum class Kind { bindFailed, socketCreate, listenFailed };
        Kind kind;
        std::uint16_t port = 0; // bindFailed only
        std::string holder;     // bindFailed only: the other account that listens on the port
        std::string description() const;
        bool operator==(const ServerError&) const = default;
    };

    explicit SyncServer(ControlServerConfig config, SessionLimits limits = {});
    ~SyncServer() override;
    SyncServer(const SyncServer&) = delete;
    SyncServer& operator=(const SyncServer&) = delete;

    std::optional<StartFailure> start() override;
    std::optional<ServerError> listen();
    void stop() override;
    // Ends every session authenticated as this client id.
    void dropLiveSession(const std::string& clientId) override;

    // The port actually listened on (the configured one, or the system's pick for port 0).
    std::uint16_t boundPort() const { return boundPort_; }

  private:
    void waitForConnection();
    void acceptOne();
    // Who holds the places of unauthenticated sessions, for the lines about a crowd at the caps.
    std::string holdersText() const;
    void shutDown();

    const std::shared_ptr<SyncServerShared> shared_; // shared with the session threads
    std::shared_ptr<asio::io_context> io_;
    std::optional<asio::posix::stream_descriptor> listener_;
    std::optional<asio::steady_timer> retryTimer_;
    std::thread acceptThread_;
    // One line a minute at most of each, so that a crowd at the caps shows in the log without
    // flooding it; on the accept thread.
    LogThrottle refusals_;
    LogThrottle displacements_;
    bool isRunning_ = false;
    std::uint16_t boundPort_ = 0;
};

} // namespace tandrel
