#include "http/FileHTTPServer.h"

#include "http/HTTPConnection.h"

#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <cerrno>
#include <csignal>
#include <future>
#include <pthread.h>
#include <sys/socket.h>

namespace tandrel {

namespace {

// After an accept failure (out of descriptors, say) the listener waits this long before it
// tries again, instead of spinning.
constexpr std::chrono::seconds acceptRetryDelay{1};
// Connections taken in one turn of the queue, before the connections already open get theirs.
constexpr int acceptTurn = 16;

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
             std::weak_ptr<const FileServerCore> core)
        : queue(queue), acceptor(std::move(acceptor)), retry(queue), core(std::move(core)) {}

    void close() {
        std::error_code ignored;
        acceptor.close(ignored);
        retry.cancel();
    }

    asio::io_context& queue;
    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer retry;
    std::weak_ptr<const FileServerCore> core;
    bool failing = false; // the last accept failed; its failure was logged once
};

FileHTTPServer::FileHTTPServer(FileServerConfig config, std::chrono::milliseconds headTimeout,
                               std::chrono::milliseconds sendTimeout)
    : port_(config.port), work_(io_.get_executor()),
      core_(std::make_shared<const FileServerCore>(
          FileServerCore{std::make_shared<FolderOpener>(config.root.lexically_normal(), io_),
                         std::move(config.auth), std::move(config.onLog),
                         std::move(config.transferActivity), headTimeout, sendTimeout})) {}

FileHTTPServer::~FileHTTPServer() {
    stop();
    if (queue_.joinable()) {
        io_.stop();
        queue_.join();
    }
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
    listener_ = std::make_shared<Listener>(io_, std::move(acceptor), core_);

    if (!queue_.joinable())
        queue_ = std::thread([this] {
            pthread_setname_np(pthread_self(), ".filehttp");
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
    emit(core_->onLog, "File HTTP on port " + std::to_string(localPort_));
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

// Accepted sockets come out non-blocking, ready for the connection's direct system calls.
void FileHTTPServer::accept(const std::shared_ptr<Listener>& listener) {
    if (!listener->acceptor.is_open())
        return;
    const std::weak_ptr weak(listener);
    for (int taken = 0; taken < acceptTurn; ++taken) {
        const int socket = ::accept4(listener->acceptor.native_handle(), nullptr, nullptr,
                                     SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket >= 0) {
            listener->failing = false;
            std::make_shared<HTTPConnection>(listener->queue, UniqueFd(socket), listener->core)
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
                emit(core->onLog, "File HTTP failed: " + error.message());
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
