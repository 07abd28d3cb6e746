#include "control/SyncServer.h"

#include "control/SyncConnection.h"
#include "control/SyncServerShared.h"
#include "core/PeerAddress.h"
#include "core/PortHolder.h"
#include "core/ThreadName.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tandrel {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int listenBacklog = 16;
// A listener out of descriptors stays readable; pause instead of spinning.
constexpr std::chrono::milliseconds acceptRetryDelay{100};

// Ends sessions whose peer vanished without a word, however long they were idle. Set on the
// listening socket, every accepted one inherits it without a call of its own.
void enableKeepalive(int fd) {
    const int on = 1, idle = 10, interval = 5, probes = 3;
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
}

// A socket on every address of the port: IPv6 and, through mapped addresses, IPv4, as DNS-SD
// advertises both; IPv4 alone where the kernel has no IPv6. -1 when none can be made.
int dualStackSocket(std::uint16_t port, sockaddr_storage& address, socklen_t& length) {
    address = {};
    int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0) {
        const int off = 0;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        auto& six = reinterpret_cast<sockaddr_in6&>(address);
        six.sin6_family = AF_INET6;
        six.sin6_addr = in6addr_any;
        six.sin6_port = htons(port);
        length = sizeof(sockaddr_in6);
        return fd;
    }
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    auto& four = reinterpret_cast<sockaddr_in&>(address);
    four.sin_family = AF_INET;
    four.sin_addr.s_addr = htonl(INADDR_ANY);
    four.sin_port = htons(port);
    length = sizeof(sockaddr_in);
    return fd;
}

std::uint16_t portOf(const sockaddr_storage& address) {
    return ntohs(address.ss_family == AF_INET6
                     ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                     : reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

} // namespace

std::string SyncServer::ServerError::description() const {
    switch (kind) {
    case Kind::bindFailed:
        if (!holder.empty())
            return "Could not bind port " + std::to_string(port) +
                   ": it is used by another account (" + holder + ").";
        return "Could not bind port " + std::to_string(port) + ".";
    case Kind::socketCreate:
        return "Could not create socket.";
    case Kind::listenFailed:
        return "Could not listen on socket.";
    }
    return {};
}

SyncServer::SyncServer(ControlServerConfig config, SessionLimits limits)
    : shared_(std::make_shared<SyncServerShared>(std::move(config), limits)),
      io_(std::make_shared<asio::io_context>()) {}

SyncServer::~SyncServer() {
    shutDown();
}

std::optional<StartFailure> SyncServer::start() {
    const auto error = listen();
    if (!error)
        return std::nullopt;
    StartFailure failure{error->description(), std::nullopt, {}};
    if (error->kind == ServerError::Kind::bindFailed) {
        failure.portTaken = error->port;
        failure.account = error->holder;
    }
    return failure;
}

std::optional<SyncServer::ServerError> SyncServer::listen() {
    if (isRunning_)
        return std::nullopt;
    const auto port = shared_->config.port;
    sockaddr_storage address{};
    socklen_t length = 0;
    const int fd = dualStackSocket(port, address, length);
    if (fd < 0)
        return ServerError{ServerError::Kind::socketCreate, 0, {}};
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    enableKeepalive(fd);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        const bool taken = errno == EADDRINUSE;
        ::close(fd);
        const auto holder = taken ? PortHolder::otherAccountOn(port) : std::nullopt;
        return ServerError{ServerError::Kind::bindFailed, port, holder ? holder->account : ""};
    }
    if (::listen(fd, listenBacklog) != 0) {
        ::close(fd);
        return ServerError{ServerError::Kind::listenFailed, 0, {}};
    }
    length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    boundPort_ = portOf(address);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

    {
        std::lock_guard guard(shared_->sessionsLock);
        shared_->accepting = true;
    }
    io_->restart();
    listener_.emplace(*io_, fd); // owns the listening socket from here on
    retryTimer_.emplace(*io_);
    waitForConnection();
    // The thread keeps the io_context alive even if the server goes while a handler runs.
    acceptThread_ = std::thread([io = io_] {
        nameThisThread("ctl");
        io->run();
    });
    isRunning_ = true;
    shared_->log("Serving " + shared_->config.root.string() + " on port " +
                 std::to_string(boundPort_) + " (encrypted)");
    return std::nullopt;
}

void SyncServer::waitForConnection() {
    listener_->async_wait(asio::posix::stream_descriptor::wait_read,
                          [weak = weak_from_this()](const std::error_code& error) {
                              if (error)
                                  return;
                              if (auto self = weak.lock())
                                  self->acceptOne();
                          });
}

void SyncServer::acceptOne() {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    const int fd = ::accept4(listener_->native_handle(), reinterpret_cast<sockaddr*>(&peer),
                             &length, SOCK_CLOEXEC);
    shared_->joinEnded();
    if (fd < 0) {
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            retryTimer_->expires_after(acceptRetryDelay);
            retryTimer_->async_wait([weak = weak_from_this()](const std::error_code& error) {
                if (auto self = weak.lock(); self && !error)
                    self->waitForConnection();
            });
            return;
        }
        waitForConnection();
        return;
    }
    const auto accepted = Clock::now();
    auto connection = std::make_shared<SyncConnection>(fd); // owns fd from here on
    const auto source = peerSourceKey(peer);
    auto decision = shared_->admission->admit(source, connection);
    if (decision.displaced)
        if (const auto heldBack = displacements_.allow())
            shared_->log("Control ended a silent session from " + *decision.displaced +
                         " to admit " + source + "; " + holdersText() +
                         LogThrottle::heldBackNote(*heldBack));
    // Over the caps the connection is closed at once, before any thread starts for it.
    if (decision.ticket) {
        shared_->startSession(std::move(connection), std::move(*decision.ticket), accepted);
    } else {
        connection->close();
        if (const auto heldBack = refusals_.allow())
            shared_->log("Control refused a connection from " + source +
                         ": too many sessions waiting to authenticate; " + holdersText() +
                         LogThrottle::heldBackNote(*heldBack));
    }
    waitForConnection();
}

std::string SyncServer::holdersText() const {
    constexpr std::size_t shown = 4;
    const auto holders = shared_->admission->holders();
    std::string text = "places held by ";
    for (std::size_t i = 0; i < holders.size() && i < shown; ++i)
        text +=
            (i > 0 ? ", " : "") + holders[i].first + " (" + std::to_string(holders[i].second) + ")";
    if (holders.size() > shown)
        text += " and " + std::to_string(holders.size() - shown) + " more addresses";
    return text;
}

void SyncServer::stop() {
    shutDown();
    shared_->log("Stopped");
}

void SyncServer::shutDown() {
    io_->stop();
    if (acceptThread_.joinable()) {
        // The last owner may let go inside an accept handler; that thread cannot join itself.
        if (acceptThread_.get_id() == std::this_thread::get_id())
            acceptThread_.detach();
        else
            acceptThread_.join();
    }
    retryTimer_.reset();
    listener_.reset(); // closes the listening socket
    isRunning_ = false;
    {
        std::lock_guard guard(shared_->liveLock);
        shared_->liveSessions.clear();
    }

    // Wake every session; each closes its own descriptor as it ends. Threads waiting for a
    // session end, and sessions still waiting for a thread close with their queue.
    std::vector<std::shared_ptr<SyncConnection>> open;
    std::deque<SyncServerShared::Pending> queued;
    {
        std::lock_guard guard(shared_->sessionsLock);
        shared_->accepting = false;
        for (auto& [id, session] : shared_->running)
            if (session.connection)
                open.push_back(session.connection);
        queued.swap(shared_->pending);
    }
    shared_->sessionQueued.notify_all();
    queued.clear();
    for (auto& connection : open)
        connection->shutdown();
    {
        std::unique_lock guard(shared_->sessionsLock);
        shared_->sessionEnded.wait(guard, [&] { return shared_->running.empty(); });
    }
    shared_->joinEnded();
}

void SyncServer::dropLiveSession(const std::string& clientId) {
    std::vector<std::shared_ptr<SyncConnection>> connections;
    {
        std::lock_guard guard(shared_->liveLock);
        auto [first, last] = shared_->liveSessions.equal_range(clientId);
        for (auto it = first; it != last; ++it)
            connections.push_back(std::move(it->second.connection));
        shared_->liveSessions.erase(first, last);
    }
    // Each session wakes from its read with a failure and closes the descriptor itself, so the
    // number is never closed while its thread may still use it.
    for (const auto& connection : connections) {
        connection->shutdown();
        shared_->log("Dropped live session for revoked client");
    }
}

} // namespace tandrel
