#include "http/FileHTTPServer.h"
#include "core/LogThrottle.h"
#include "core/PeerAddress.h"
#include "core/PortHolder.h"
#include "core/ThreadName.h"

#include "http/HTTPConnection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <mutex>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace tandrel {

namespace {

// After an accept failure (out of descriptors, say) the listener waits this long before it
// tries again, instead of spinning.
constexpr std::chrono::seconds acceptRetryDelay{1};
// Connections taken in one turn of the queue, before the connections already open get theirs.
constexpr int acceptTurn = 16;
// Requests whose answers are decided at once; more wait for a free worker.
constexpr std::size_t openWorkerCount = 4;
// Chunks read at once from files not on a local file system; more wait for a free reader.
constexpr std::size_t readerCount = 4;

// The lowest descriptor number, at or above which an accepted connection is refused.
int descriptorCeiling(int reserve) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > static_cast<rlim_t>(INT32_MAX))
        return INT32_MAX;
    return std::max(static_cast<int>(limit.rlim_cur) - reserve, 0);
}

// A port that is taken names the other account that listens on it, as the control port does.
StartFailure bindFailure(std::uint16_t port, std::error_code cause) {
    StartFailure failure{FileHTTPServerError::bindFailed(port, cause).description(), {}, {}};
    if (cause == asio::error::address_in_use) {
        failure.portTaken = port;
        if (const auto holder = PortHolder::otherAccountOn(port))
            failure.account = holder->account;
    }
    return failure;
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

// The connections refused at a cap, logged once a minute for all the queues together.
struct Refusals {
    std::mutex lock;
    LogThrottle throttle;
};

} // namespace

// One queue: its io_context and the thread that runs it.
struct FileHTTPServer::Queue {
    asio::io_context io{1};
    asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
};

// A queue's view of the listening socket (its own descriptor of it), shared with its accept
// handlers, which hold it weakly.
struct FileHTTPServer::Listener {
    Listener(asio::io_context& queue, asio::ip::tcp::acceptor acceptor,
             std::weak_ptr<const FileServerCore> core, int descriptorReserve,
             std::shared_ptr<Refusals> refusals)
        : queue(queue), acceptor(std::move(acceptor)), retry(queue), core(std::move(core)),
          descriptorReserve(descriptorReserve), refusals(std::move(refusals)) {}

    // Closes a connection over a cap at once; one log line a minute tells of such refusals.
    void refuse(UniqueFd socket, const std::string& source, const char* why) {
        socket.reset();
        std::optional<std::uint64_t> heldBack;
        {
            std::lock_guard guard(refusals->lock);
            heldBack = refusals->throttle.allow();
        }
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
    const std::shared_ptr<Refusals> refusals;
    bool failing = false; // the last accept failed; its failure was logged once
};

namespace {

// One queue per processor, within reason.
std::size_t queueCount(std::size_t asked) {
    if (asked > 0)
        return asked;
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 16);
}

// The listening socket as another queue's acceptor: a descriptor of its own, for that queue's
// poller.
std::error_code shareListener(asio::ip::tcp::acceptor& listening, asio::ip::tcp::acceptor& copy) {
    std::error_code error;
    const int descriptor = ::fcntl(listening.native_handle(), F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0)
        return {errno, std::system_category()};
    copy.assign(listening.local_endpoint(error).protocol(), descriptor, error);
    if (error) {
        ::close(descriptor);
        return error;
    }
    copy.non_blocking(true, error);
    return error;
}

} // namespace

FileHTTPServer::FileHTTPServer(FileServerConfig config, std::chrono::milliseconds headTimeout,
                               std::chrono::milliseconds sendTimeout, FileServerLimits limits)
    : port_(config.port), limits_(limits), openers_(openWorkerCount, "http-open"),
      readers_(readerCount, "http-read"),
      core_(std::make_shared<const FileServerCore>(FileServerCore{
          std::make_shared<FolderOpener>(config.root, openers_.context()),
          openers_.context().get_executor(), readers_.context().get_executor(),
          std::move(config.auth), std::move(config.onLog), std::move(config.transferActivity),
          headTimeout, sendTimeout,
          std::make_shared<ConnectionTable>(limits.maxConnections, limits.maxPerSource)})) {
    for (std::size_t n = queueCount(limits.queues); n > 0; --n)
        queues_.push_back(std::make_unique<Queue>());
}

FileHTTPServer::~FileHTTPServer() {
    stop();
    for (auto& queue : queues_) {
        queue->io.stop();
        if (queue->thread.joinable())
            queue->thread.join();
    }
    openers_.stop();
    readers_.stop();
    // With the threads gone, nothing else holds the core: it goes first so that nothing could
    // still find it, then each io_context's destruction closes the connections left on it.
    core_.reset();
}

std::optional<StartFailure> FileHTTPServer::start() {
    if (isRunning_)
        return std::nullopt;
    asio::ip::tcp::acceptor acceptor(queues_.front()->io);
    if (const auto error = listenOn(acceptor, port_))
        return bindFailure(port_, error);
    std::error_code ignored;
    localPort_ = acceptor.local_endpoint(ignored).port();
    std::vector<asio::ip::tcp::acceptor> acceptors;
    for (std::size_t n = 1; n < queues_.size(); ++n) {
        acceptors.emplace_back(queues_[n]->io);
        if (const auto error = shareListener(acceptor, acceptors.back()))
            return bindFailure(port_, error);
    }
    acceptors.insert(acceptors.begin(), std::move(acceptor));
    const auto refusals = std::make_shared<Refusals>();
    for (std::size_t n = 0; n < queues_.size(); ++n)
        listeners_.push_back(std::make_shared<Listener>(
            queues_[n]->io, std::move(acceptors[n]), core_, limits_.descriptorReserve, refusals));

    openers_.start();
    readers_.start();
    for (std::size_t n = 0; n < queues_.size(); ++n) {
        auto& queue = *queues_[n];
        if (!queue.thread.joinable())
            queue.thread = std::thread([&queue, n] {
                nameThisThread("http", n);
                // sendfile has no MSG_NOSIGNAL: a peer that went away must give EPIPE, not a
                // signal.
                sigset_t pipe;
                sigemptyset(&pipe);
                sigaddset(&pipe, SIGPIPE);
                pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
                queue.io.run();
            });
        asio::post(queue.io, [listener = std::weak_ptr(listeners_[n])] {
            if (const auto alive = listener.lock())
                accept(alive);
        });
    }
    isRunning_ = true;
    writeLog(core_->onLog, "File HTTP on port " + std::to_string(localPort_));
    return std::nullopt;
}

void FileHTTPServer::stop() {
    closeListeners();
    isRunning_ = false;
}

// Each descriptor of the listening socket belongs to its queue: it is closed there, and waited
// for, so that the port is free when stop() returns.
void FileHTTPServer::closeListeners() {
    std::vector<std::future<void>> closed;
    for (std::size_t n = 0; n < listeners_.size(); ++n) {
        auto& queue = *queues_[n];
        if (queue.io.get_executor().running_in_this_thread() || !queue.thread.joinable()) {
            listeners_[n]->close();
            continue;
        }
        auto done = std::make_shared<std::promise<void>>();
        closed.push_back(done->get_future());
        asio::post(queue.io, [listener = listeners_[n], done] {
            listener->close();
            done->set_value();
        });
    }
    for (auto& wait : closed)
        wait.wait();
    listeners_.clear();
}

void FileHTTPServer::dropClient(const std::string& clientId) {
    if (!core_)
        return;
    for (const auto& connection : core_->connections->takeClient(clientId))
        connection->end();
}
// Accepted sockets come out non-blocking, ready for the connection's direct system calls.
void FileHTTPServer::accept(const std::shared_ptr<Listener>& listener) {
    if (!listener->acceptor.is_open())
        return;
    const std::weak_ptr weak(listener);
    // The limit is read each turn: it may change while the server runs.
    const int ceiling = descriptorCeiling(listener->descriptorReserve);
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
            if (socket >= ceiling) {
                listener->refuse(std::move(accepted), peerAddressText(peer),
                                 "too few descriptors left");
                continue;
            }
            auto source = peerSourceKey(peer);
            std::shared_ptr<HTTPConnection> evicted;
            const auto admission = core->connections->admit(source, &evicted);
            if (evicted)
                evicted->end();
            if (admission != ConnectionTable::Admission::admitted) {
                listener->refuse(std::move(accepted), peerAddressText(peer),
                                 "too many connections");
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
