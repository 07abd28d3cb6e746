#include "http/FileHTTPServer.h"
#include "core/LogThrottle.h"
#include "core/ThreadName.h"

#include "http/HTTPConnection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <cerrno>
#include <csignal>
#include <future>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>

namespace tandrel {

namespace {

// After an accept failure (out of descriptors, say) the listener waits this long before it
// tries again, instead of spinning.
constexpr std::chrono::seconds acceptRetryDelay{1};
// Connections taken in one turn of the queue, before the connections already open get theirs.
constexpr int acceptTurn = 16;
// Requests whose answers are decided at once; more wait for a free worker.
constexpr std::size_t openWorkerCount = 4;

// The peer's address as text; IPv4 peers of the dual-stack socket in their IPv4 form.
std::string sourceText(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET6) {
        const auto& address = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&address))
            ::inet_ntop(AF_INET, &address.s6_addr[12], text, sizeof text);
        else
            ::inet_ntop(AF_INET6, &address, text, sizeof text);
    } else if (peer.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text,
                    sizeof text);
    }
    return *text ? text : "an unknown address";
}

// What the caps per source count: an IPv4 address, or the /64 of an IPv6 one, since a single
// host may hold any number of addresses of its prefix (a link-local prefix per link).
std::string sourceKey(const sockaddr_storage& peer) {
    if (peer.ss_family != AF_INET6)
        return sourceText(peer);
    const auto& address = reinterpret_cast<const sockaddr_in6&>(peer);
    if (IN6_IS_ADDR_V4MAPPED(&address.sin6_addr))
        return sourceText(peer);
    in6_addr prefix = address.sin6_addr;
    std::fill(prefix.s6_addr + 8, prefix.s6_addr + 16, 0);
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET6, &prefix, text, sizeof text);
    std::string key = std::string(text) + "/64";
    if (IN6_IS_ADDR_LINKLOCAL(&address.sin6_addr))
        key += "%" + std::to_string(address.sin6_scope_id);
    return key;
}

// The lowest descriptor number, at or above which an accepted connection is refused.
int descriptorCeiling(int reserve) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > static_cast<rlim_t>(INT32_MAX))
        return INT32_MAX;
    return std::max(static_cast<int>(limit.rlim_cur) - reserve, 0);
}

// Takes a place for a connection from `source`. When the server is full, the connection that has
// been reading its head the longest gives its place, so that a crowd of half-sent heads cannot
// keep everyone else out; a connection past its head (an answer being decided or sent) never
// does.
bool admit(ConnectionTable& connections, const std::string& source) {
    auto admission = connections.admit(source);
    if (admission == ConnectionTable::Admission::full) {
        if (const auto waiting = connections.longestWaiting()) {
            waiting->end();
            admission = connections.admit(source);
        }
    }
    return admission == ConnectionTable::Admission::admitted;
}

// One dual-stack socket takes IPv4 peers as mapped addresses; hosts without IPv6 get IPv4.
std::error_code listenOn(asio::ip::tcp::acceptor& acceptor, std::uint16_t port) {
    std::error_code error;
    asio::ip::tcp::endpoint endpoint(asio::ip::tcp::v6(), port);
    acceptor.open(endpoint.protocol(), error);
    if (error) {
        endpoint = asio::ip::tcp::endpoint(asio::ip::tcp::v4(), port);
        acceptor.open(endpoint.protocol(), error);
    } else {
        acceptor.set_option(asio::ip::v6_only(false), error);
    }
    if (!error)
        acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        acceptor.bind(endpoint, error);
    if (!error)
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (!error)
        acceptor.non_blocking(true, error);
    return error;
}

} // namespace

// The listening side, shared with its accept handlers, which hold it weakly.
struct FileHTTPServer::Listener {
    Listener(asio::io_context& queue, asio::ip::tcp::acceptor acceptor,
             std::weak_ptr<const FileServerCore> core, int descriptorReserve)
        : queue(queue), acceptor(std::move(acceptor)), retry(queue), core(std::move(core)),
          descriptorReserve(descriptorReserve) {}

    // Closes a connection over a cap at once; one log line a minute tells of such refusals.
    void refuse(UniqueFd socket, const std::string& source, const char* why) {
        socket.reset();
        const auto heldBack = refusals.allow();
        if (!heldBack)
            return;
        if (const auto alive = core.lock())
            writeLog(alive->onLog, "File HTTP refused a connection from " + source + ": " + why +
                                       LogThrottle::heldBackNote(*heldBack));
    }

    void close() {
        std::error_code ignored;
        acceptor.close(ignored);
        retry.cancel();
    }

    asio::io_context& queue;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer retry;
    std::weak_ptr<const FileServerCore> core;
    const int descriptorReserve;
    LogThrottle refusals;
    bool failing = false; // the last accept failed; its failure was logged once
};

FileHTTPServer::FileHTTPServer(FileServerConfig config, std::chrono::milliseconds headTimeout,
                               std::chrono::milliseconds sendTimeout, FileServerLimits limits)
    : port_(config.port), limits_(limits), work_(io_.get_executor()), openers_(openWorkerCount),
      core_(std::make_shared<const FileServerCore>(FileServerCore{
          std::make_shared<FolderOpener>(config.root, openers_.context()),
          openers_.context().get_executor(), std::move(config.auth), std::move(config.onLog),
          std::move(config.transferActivity), headTimeout, sendTimeout,
          std::make_shared<ConnectionTable>(limits.maxConnections, limits.maxPerSource)})) {}

FileHTTPServer::~FileHTTPServer() {
    stop();
    if (queue_.joinable()) {
        io_.stop();
        queue_.join();
    }
    openers_.stop();
    // With the thread gone, nothing else holds these: the core goes first so that nothing could
    // still find it, then the io_context's destruction closes every connection left.
    core_.reset();
    listener_.reset();
}

std::optional<std::string> FileHTTPServer::start() {
    if (isRunning_)
        return std::nullopt;
    asio::ip::tcp::acceptor acceptor(io_);
    if (const auto error = listenOn(acceptor, port_))
        return ServerError::bindFailed(port_, error).description();
    std::error_code ignored;
    localPort_ = acceptor.local_endpoint(ignored).port();
    listener_ =
        std::make_shared<Listener>(io_, std::move(acceptor), core_, limits_.descriptorReserve);

    openers_.start();
    if (!queue_.joinable())
        queue_ = std::thread([this] {
            nameThisThread("http");
            // sendfile has no MSG_NOSIGNAL: a peer that went away must give EPIPE, not a signal.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            io_.run();
        });
    asio::post(io_, [listener = std::weak_ptr(listener_)] {
        if (const auto alive = listener.lock())
            accept(alive);
    });
    isRunning_ = true;
    writeLog(core_->onLog, "File HTTP on port " + std::to_string(localPort_));
    return std::nullopt;
}

void FileHTTPServer::stop() {
    if (listener_) {
        // The socket belongs to the queue: close it there, and wait, so that the port is free
        // when stop() returns.
        if (io_.get_executor().running_in_this_thread() || !queue_.joinable()) {
            listener_->close();
        } else {
            std::promise<void> closed;
            asio::post(io_, [listener = listener_, &closed] {
                listener->close();
                closed.set_value();
            });
            closed.get_future().wait();
        }
        listener_.reset();
    }
    isRunning_ = false;
}

void FileHTTPServer::dropClient(const std::string& clientId) {
    if (!queue_.joinable())
        return;
    asio::post(io_, [core = std::weak_ptr(core_), clientId] {
        const auto alive = core.lock();
        if (!alive)
            return;
        for (const auto& connection : alive->connections->takeClient(clientId))
            connection->end();
    });
}

// Accepted sockets come out non-blocking, ready for the connection's direct system calls.
void FileHTTPServer::accept(const std::shared_ptr<Listener>& listener) {
    if (!listener->acceptor.is_open())
        return;
    const std::weak_ptr weak(listener);
    for (int taken = 0; taken < acceptTurn; ++taken) {
        sockaddr_storage peer{};
        socklen_t peerLength = sizeof peer;
        const int socket =
            ::accept4(listener->acceptor.native_handle(), reinterpret_cast<sockaddr*>(&peer),
                      &peerLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket >= 0) {
            listener->failing = false;
            UniqueFd accepted(socket);
            const auto core = listener->core.lock();
            if (!core)
                return;
            // The limit is read each time: it may change while the server runs.
            if (socket >= descriptorCeiling(listener->descriptorReserve)) {
                listener->refuse(std::move(accepted), sourceText(peer), "too few descriptors left");
                continue;
            }
            auto source = sourceKey(peer);
            if (!admit(*core->connections, source)) {
                listener->refuse(std::move(accepted), sourceText(peer), "too many connections");
                continue;
            }
            std::make_shared<HTTPConnection>(listener->queue, std::move(accepted), core,
                                             std::move(source))
                ->start();
            continue;
        }
        // A peer that gave up while waiting to be accepted, or a signal: take the next one.
        if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            listener->acceptor.async_wait(asio::socket_base::wait_read,
                                          [weak](std::error_code error) {
                                              if (const auto alive = weak.lock(); alive && !error)
                                                  accept(alive);
                                          });
            return;
        }
        const std::error_code error(errno, std::system_category());
        if (!listener->failing) {
            listener->failing = true;
            if (const auto core = listener->core.lock())
                writeLog(core->onLog, "File HTTP failed: " + error.message());
        }
        listener->retry.expires_after(acceptRetryDelay);
        listener->retry.async_wait([weak](std::error_code waited) {
            if (const auto alive = weak.lock(); alive && !waited)
                accept(alive);
        });
        return;
    }
    asio::post(listener->queue, [weak] {
        if (const auto alive = weak.lock())
            accept(alive);
    });
}

} // namespace tandrel
