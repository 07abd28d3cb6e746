#include "http/FileHTTPServer.h"

#include "http/HTTPConnection.h"

#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <csignal>
#include <future>
#include <pthread.h>

namespace tandrel {

namespace {

// After an accept failure (out of descriptors, say) the listener waits this long before it
// tries again, instead of spinning.
constexpr std::chrono::seconds acceptRetryDelay{1};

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
    return error;
}

} // namespace

// The listening side, shared with its accept handlers, which hold it weakly.
struct FileHTTPServer::Listener {
    Listener(asio::ip::tcp::acceptor acceptor, std::weak_ptr<const FileServerCore> core)
        : acceptor(std::move(acceptor)), retry(this->acceptor.get_executor()),
          core(std::move(core)) {}

    void close() {
        std::error_code ignored;
        acceptor.close(ignored);
        retry.cancel();
    }

    asio::ip::tcp::acceptor acceptor;
    asio::steady_timer retry;
    std::weak_ptr<const FileServerCore> core;
    bool failing = false; // the last accept failed; its failure was logged once
};

FileHTTPServer::FileHTTPServer(FileServerConfig config, std::chrono::milliseconds headTimeout,
                               std::chrono::milliseconds sendTimeout)
    : port_(config.port), work_(io_.get_executor()),
      core_(std::make_shared<const FileServerCore>(FileServerCore{
          config.root.lexically_normal(), std::move(config.auth), std::move(config.onLog),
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
    listener_ = std::make_shared<Listener>(std::move(acceptor), core_);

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

void FileHTTPServer::accept(const std::shared_ptr<Listener>& listener) {
    listener->acceptor.async_accept(
        [weak = std::weak_ptr(listener)](std::error_code error, asio::ip::tcp::socket socket) {
            const auto listener = weak.lock();
            if (!listener || error == asio::error::operation_aborted)
                return;
            if (!error) {
                listener->failing = false;
                std::error_code ignored;
                socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                std::make_shared<HTTPConnection>(std::move(socket), listener->core)->start();
                accept(listener);
                return;
            }
            if (error == asio::error::connection_aborted) {
                accept(listener);
                return;
            }
            if (!listener->failing) {
                listener->failing = true;
                if (const auto core = listener->core.lock())
                    emit(core->onLog, "File HTTP failed: " + error.message());
            }
            listener->retry.expires_after(acceptRetryDelay);
            listener->retry.async_wait([weak](std::error_code waited) {
                if (const auto listener = weak.lock(); listener && !waited)
                    accept(listener);
            });
        });
}

} // namespace tandrel
