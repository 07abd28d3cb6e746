/*
 * Answers JSON requests, one per line, on a Unix socket in a private folder, and uses a file lock
 * there to let one process be the instance. A single thread runs the socket work, while requests
 * are handled through the main thread's executor and their replies are posted back. A connection
 * alternates between reading a request and sending its answer until a subscribe request turns it
 * into a one-way stream of pushed lines. The client side is here too: a blocking call that sends
 * one request and waits for the reply up to a deadline.
 */
#include "app/LocalControlServer.h"

#include "app/LocalControlTrust.h"
#include "core/LogThrottle.h"
#include "core/PrivateFolder.h"
#include "core/ThreadName.h"
#include "core/UserDirectories.h"

#include <array>
#include <asio/io_context.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/post.hpp>
#include <asio/read_until.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tandrel {

namespace {

using Local = asio::local::stream_protocol;
// Requests are short; a longer line ends the connection.
constexpr std::size_t maxRequestLine = 64 * 1024;

} // namespace

std::filesystem::path localControlFolder() {
    return UserDirectories().runtimeFolder();
}

std::filesystem::path localControlSocket(const std::filesystem::path& folder) {
    return folder / "control.sock";
}

std::optional<std::string> controlSocketPathProblem(const std::filesystem::path& folder) {
    const auto path = localControlSocket(folder).string();
    // One byte of sun_path is kept for the terminating zero. Where the array has 108 bytes, 107
    // remain: a folder path of 94 bytes plus the 13 of "/control.sock" just fits, and one of 95
    // does not.
    constexpr std::size_t room = sizeof(sockaddr_un::sun_path) - 1;
    if (path.size() <= room)
        return std::nullopt;
    return "The control socket's path " + path + " is " + std::to_string(path.size()) +
           " bytes long, more than the " + std::to_string(room) +
           " a Unix socket takes; set XDG_RUNTIME_DIR to a shorter folder.";
}

std::string LocalControlServer::Failure::description() const {
    switch (error) {
    case OpenError::alreadyRunning:
        return "Tandrel is already running.";
    case OpenError::failed:
        return "Could not open the local control socket: " + detail;
    }
    return detail;
}

// The context is declared first because members are destroyed in reverse order: the acceptor, the
// timer and the sockets in the set must go before the context they were made with.
struct LocalControlServer::Impl {
    asio::io_context io;
    Local::acceptor acceptor{io};
    asio::steady_timer acceptRetry{io};
    LocalControlLimits limits;
    bool acceptFailing = false; // the last accept failed; logged once until one succeeds
    // One line a minute at most about peers of other users and about a crowd at the cap; on the
    // socket's thread.
    LogThrottle strangers;
    LogThrottle crowd;
    std::shared_ptr<MainThreadExecutor> mainThread;
    Handler handler;
    StreamHandler streamHandler; // main thread only
    LogSink onLog;
    // The open descriptor holds the instance lock; -1 means there is none to release.
    int lockFd = -1;
    std::mutex connectionsLock;
    // The connections that count towards the cap: admit inserts them, finish erases them and stop
    // takes them all.
    std::set<std::shared_ptr<Connection>> connections;
};

// Pending reads and writes hold a shared pointer to the connection, so it outlives them; the idle
// timer and posted jobs hold weak ones and do not prolong its life. It must be owned by a
// shared_ptr before readNext runs.
class LocalControlServer::Connection : public LocalStream,
                                       public std::enable_shared_from_this<Connection> {
  public:
    Connection(Local::socket socket, std::weak_ptr<LocalControlServer> server,
               std::chrono::milliseconds idleLimit)
        : socket_(std::move(socket)), idle_(socket_.get_executor()), idleLimit_(idleLimit),
          server_(std::move(server)) {}

    // Since when it has waited for a request; nothing while a request is answered and once it
    // has subscribed. On the socket's thread.
    std::optional<std::chrono::steady_clock::time_point> waitingSince() const {
        return waitingSince_;
    }

    // Starts a read and the idle timer together, and whichever ends first decides. Cancelling the
    // timer completes its wait with an error, which the callback ignores.
    void readNext() {
        waitingSince_ = std::chrono::steady_clock::now();
        idle_.expires_after(idleLimit_);
        idle_.async_wait([weak = weak_from_this()](std::error_code ec) {
            if (auto self = weak.lock(); self && !ec)
                self->finish();
        });
        // The buffer may already hold the next request, since a client can send two lines at once;
        // the read then completes without waiting. If the buffer fills up to its limit without a
        // newline, the read fails and the connection ends.
        asio::async_read_until(socket_, asio::dynamic_buffer(buffer_, maxRequestLine), '\n',
                               [self = shared_from_this()](std::error_code ec, std::size_t n) {
                                   self->waitingSince_.reset();
                                   self->idle_.cancel();
                                   if (ec)
                                       return self->finish();
                                   // The count n includes the newline: for "{}" and a newline it
                                   // is 3, so the line is the first 2 characters. Bytes after the
                                   // newline stay for the next read.
                                   std::string line = self->buffer_.substr(0, n - 1);
                                   self->buffer_.erase(0, n);
                                   self->handle(line);
                               });
    }

    // Marks the stream closed before the socket goes, so that a push from another thread is turned
    // away. It leaves the connection in the server's set; removing it is up to the caller.
    void close() {
        {
            std::lock_guard guard(queueLock_);
            closed_ = true;
            queue_.clear();
        }
        waitingSince_.reset();
        idle_.cancel();
        std::error_code ignored;
        socket_.shutdown(Local::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    // Only touches the queue under its lock and posts the socket work, so the caller need not be
    // on the socket's thread. The result queued means accepted for writing, not delivered.
    Push push(std::string line) override {
        enum class Next { nothing, write, drop } next = Next::nothing;
        // Longer than any reader takes: the subscriber could only fail on it.
        const bool tooLong = line.size() >= maxLocalControlLine;
        {
            std::lock_guard guard(queueLock_);
            if (closed_)
                return Push::closed;
            // A full queue ends the subscription instead of skipping a line, so a subscriber never
            // misses one unnoticed. The length test uses >= because a newline is still added: a
            // line one byte under the limit just fits.
            if (queue_.size() >= queueLimit || tooLong) {
                closed_ = true;
                queue_.clear();
                next = Next::drop;
            } else {
                queue_.push_back(std::move(line) + "\n");
                // A chain that is already running will take this line too. Starting a second one
                // would put two writes on the socket at once and could mix their bytes.
                if (!writing_)
                    next = Next::write;
                writing_ = true;
            }
        }
        auto server = server_.lock();
        if (server && next != Next::nothing)
            asio::post(server->impl_->io, [weak = weak_from_this(), next] {
                if (auto self = weak.lock())
                    next == Next::write ? self->writeQueued() : self->finish();
            });
        if (next == Next::drop)
            return tooLong ? Push::closed : Push::overflowed;
        return Push::queued;
    }

  private:
    // The stream's writer, on the socket's thread: one line at a time, in order.
    void writeQueued() {
        {
            std::lock_guard guard(queueLock_);
            // The flag is cleared under the same lock as the check for an empty queue, so a push
            // that comes right after sees it cleared and starts a new chain. Otherwise its line
            // could stay unsent.
            if (queue_.empty() || closed_) {
                writing_ = false;
                return;
            }
            // async_write only refers to the text, so the line moves into a member that stays put
            // until the write is done.
            streamLine_ = std::move(queue_.front());
            queue_.pop_front();
        }
        asio::async_write(socket_, asio::buffer(streamLine_),
                          [self = shared_from_this()](std::error_code ec, std::size_t) {
                              if (ec)
                                  return self->finish();
                              self->writeQueued();
                          });
    }

    // From here on the connection only carries the subscription; what the subscriber sends is
    // read and ignored, so that its leaving is noticed.
    void becomeStream(LocalControlServer& server) {
        std::weak_ptr<Connection> weak = weak_from_this();
        // The stream handler belongs to the main thread, so it is looked up and called there. The
        // job holds weak pointers and does nothing if the connection or the server has gone
        // meanwhile.
        server.impl_->mainThread->post([weak, server = server_] {
            auto self = weak.lock();
            auto alive = server.lock();
            if (!self || !alive)
                return;
            if (!alive->impl_->streamHandler) {
                self->push(nlohmann::json{{"ok", false}, {"error", "Starting up."}}.dump());
                return;
            }
            alive->impl_->streamHandler(self);
        });
        drain();
    }

    // The bytes are thrown away; the read matters because it fails when the peer closes, which
    // leads to finish. No idle timer runs here, so a silent subscriber may stay.
    void drain() {
        socket_.async_read_some(asio::buffer(ignored_),
                                [self = shared_from_this()](std::error_code ec, std::size_t) {
                                    if (ec)
                                        return self->finish();
                                    self->drain();
                                });
    }

    void handle(const std::string& line) {
        auto server = server_.lock();
        if (!server)
            return;
        // With exceptions turned off, bad JSON comes back as a discarded value.
        auto request = nlohmann::json::parse(line, nullptr, false);
        // This check must come before the lookup of "cmd", since value() throws on anything but an
        // object. The client gets an error and may send another request on the same connection.
        if (request.is_discarded() || !request.is_object()) {
            send({{"ok", false}, {"error", "The request is not a JSON object."}});
            return;
        }
        // The JSON default lets "cmd" be absent or of any type without an exception; such a
        // request goes on to the handler.
        if (request.value("cmd", nlohmann::json()) == "subscribe")
            return becomeStream(*server);
        // The reply may come from any thread; the write happens on the socket's own loop.
        std::weak_ptr<Connection> weak = weak_from_this();
        auto* io = &server->impl_->io;
        auto reply = [weak, io, server = server_](nlohmann::json answer) {
            if (!server.lock())
                return;
            asio::post(*io, [weak, answer = std::move(answer)] {
                if (auto self = weak.lock())
                    self->send(answer);
            });
        };
        // The handler has to call reply for the connection to go on: the next read starts only
        // after an answer is sent, and no idle timer runs until then.
        server->impl_->mainThread->post([handler = server->impl_->handler,
                                         request = std::move(request),
                                         reply = std::move(reply)] { handler(request, reply); });
    }

    void send(const nlohmann::json& answer) {
        // The completion callback shares ownership of the text, which must exist until the write
        // ends. Invalid UTF-8 is replaced in the output, where a plain dump would throw.
        auto text = std::make_shared<std::string>(
            answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        // Longer than any client reads: the client is told so instead of failing to read it.
        if (text->size() > maxLocalControlLine)
            *text =
                nlohmann::json{{"ok", false}, {"error", "The reply is too long to send."}}.dump() +
                "\n";
        asio::async_write(socket_, asio::buffer(*text),
                          [self = shared_from_this(), text](std::error_code ec, std::size_t) {
                              if (ec)
                                  return self->finish();
                              self->readNext();
                          });
    }

    // May run more than once for a connection: closing on the idle limit also fails the pending
    // read, which calls it again. Erasing an absent entry does nothing.
    void finish() {
        close();
        if (auto server = server_.lock()) {
            std::lock_guard guard(server->impl_->connectionsLock);
            server->impl_->connections.erase(shared_from_this());
        }
    }

    Local::socket socket_;
    asio::steady_timer idle_;
    const std::chrono::milliseconds idleLimit_;
    std::optional<std::chrono::steady_clock::time_point> waitingSince_;
    // Weak because the server's set owns the connections; a strong pointer back would keep both
    // alive forever.
    std::weak_ptr<LocalControlServer> server_;
    std::string buffer_;
    std::string streamLine_; // the line being written; only the socket's thread touches it
    std::array<char, 256> ignored_;

    // Guards the queue and the two flags below, which push and the socket's thread share.
    std::mutex queueLock_;
    std::deque<std::string> queue_;
    bool writing_ = false; // a writeQueued chain runs, or is posted
    bool closed_ = false;
};

// The order matters: check the path and folder, take the lock, replace the socket file, listen,
// and only then start the thread. Failures come back as a value with the reason.
std::variant<std::shared_ptr<LocalControlServer>, LocalControlServer::Failure>
LocalControlServer::open(const std::filesystem::path& folder,
                         std::shared_ptr<MainThreadExecutor> mainThread, Handler handler,
                         LogSink onLog, LocalControlLimits limits) {
    if (auto problem = controlSocketPathProblem(folder))
        return Failure{OpenError::failed, *problem};
    if (auto problem = preparePrivateFolder(folder))
        return Failure{OpenError::failed, *problem};

    // The lock decides which process is the instance; the socket alone cannot, since a crashed
    // instance leaves its socket file behind.
    const auto lockPath = folder / "instance.lock";
    // O_CLOEXEC keeps programs started by this process from inheriting the descriptor, which would
    // hold the lock after this process has ended.
    const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0)
        return Failure{OpenError::failed, lockPath.string() + ": " + std::strerror(errno)};
    // Does not wait: EWOULDBLOCK means that another holder has the lock. The kernel releases it
    // when the holder ends, even by a crash.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int error = errno;
        ::close(lockFd);
        if (error == EWOULDBLOCK)
            return Failure{OpenError::alreadyRunning, {}};
        return Failure{OpenError::failed, lockPath.string() + ": " + std::strerror(error)};
    }

    std::shared_ptr<LocalControlServer> server(new LocalControlServer());
    server->impl_ = std::make_unique<Impl>();
    auto& impl = *server->impl_;
    impl.mainThread = std::move(mainThread);
    impl.handler = std::move(handler);
    impl.onLog = std::move(onLog);
    impl.limits = limits;
    impl.lockFd = lockFd;
    // Only the lock's holder gets here, so the socket file removed next is a leftover. With that
    // file in place, bind would fail.
    server->socketPath_ = localControlSocket(folder);

    ::unlink(server->socketPath_.c_str());
    std::error_code ec;
    // Created private from the start: no window in which another user could connect.
    const mode_t old = ::umask(0177);
    // The mask 0177 leaves mode 0600 for the file that bind creates. The mask belongs to the whole
    // process, so it is restored right after.
    impl.acceptor.open(Local(), ec);
    if (!ec)
        impl.acceptor.bind(Local::endpoint(server->socketPath_.string()), ec);
    ::umask(old);
    if (!ec)
        impl.acceptor.listen(Local::acceptor::max_listen_connections, ec);
    if (ec) {
        const std::string detail = server->socketPath_.string() + ": " + ec.message();
        // Also releases the lock, so a later attempt can take it.
        server->stop();
        return Failure{OpenError::failed, detail};
    }
    // The first accept is queued before the thread starts, because run() returns as soon as it has
    // no work. The thread refers to the context alone; a shared pointer to the server would keep
    // it from being destroyed.
    server->acceptNext();
    server->thread_ = std::thread([&io = impl.io] {
        nameThisThread("localctl");
        io.run();
    });
    return server;
}

// One accept is pending at a time, and each outcome except shutdown arranges the next. The
// callback holds a weak pointer, so waiting for clients does not keep the server alive.
void LocalControlServer::acceptNext() {
    std::weak_ptr<LocalControlServer> weak = weak_from_this();
    impl_->acceptor.async_accept([weak](std::error_code ec, Local::socket socket) {
        auto self = weak.lock();
        if (!self || ec == asio::error::operation_aborted)
            return;
        auto& impl = *self->impl_;
        if (ec) {
            // Out of descriptors the pending connection stays: pause rather than spin on it.
            if (!impl.acceptFailing)
                writeLog(impl.onLog, "Local control accept failed: " + ec.message());
            impl.acceptFailing = true;
            impl.acceptRetry.expires_after(impl.limits.acceptPause);
            impl.acceptRetry.async_wait([weak](std::error_code waited) {
                if (auto alive = weak.lock(); alive && !waited)
                    alive->acceptNext();
            });
            return;
        }
        impl.acceptFailing = false;
        // A peer whose user cannot be determined gives an empty optional, which differs from every
        // user id and is refused as well. The socket closes when the callback returns.
        if (const auto peer = peerUser(socket.native_handle()); peer != ::getuid()) {
            if (const auto heldBack = impl.strangers.allow())
                writeLog(impl.onLog, "Refused a local control connection from user " +
                                         (peer ? std::to_string(*peer) : std::string("unknown")) +
                                         LogThrottle::heldBackNote(*heldBack));
        } else {
            auto connection =
                std::make_shared<Connection>(std::move(socket), weak, impl.limits.idleLimit);
            if (self->admit(connection))
                connection->readNext();
            else
                connection->close();
        }
        self->acceptNext();
    });
}

// Decides whether a new connection may stay. At the cap, the one that has waited longest for a
// request makes room: with waits begun at seconds 5 and 2, the one from second 2 goes. Connections
// being answered and subscribers are passed over.
bool LocalControlServer::admit(const std::shared_ptr<Connection>& connection) {
    auto& impl = *impl_;
    std::shared_ptr<Connection> displaced;
    std::size_t open = 0;
    {
        std::lock_guard guard(impl.connectionsLock);
        open = impl.connections.size();
        if (open >= impl.limits.maxConnections) {
            for (const auto& candidate : impl.connections) {
                const auto since = candidate->waitingSince();
                if (since && (!displaced || *since < *displaced->waitingSince()))
                    displaced = candidate;
            }
            if (displaced)
                impl.connections.erase(displaced);
        }
        if (open < impl.limits.maxConnections || displaced)
            impl.connections.insert(connection);
    }
    if (open < impl.limits.maxConnections)
        return true;
    // Closed after the lock is released, and already out of the set, so close is enough here.
    if (displaced)
        displaced->close();
    if (const auto heldBack = impl.crowd.allow())
        writeLog(impl.onLog, std::string(displaced ? "Closed an idle local control connection to "
                                                     "make room for another: "
                                                   : "Refused a local control connection: ") +
                                 std::to_string(open) + " open" +
                                 LogThrottle::heldBackNote(*heldBack));
    // False when no connection was idle; the caller then closes the newcomer.
    return displaced != nullptr;
}

// Call it on the main thread: subscriptions read the handler there without a lock.
void LocalControlServer::setStreamHandler(StreamHandler handler) {
    impl_->streamHandler = std::move(handler);
}

void LocalControlServer::stop() {
    // Makes repeated calls harmless, such as the destructor's after an explicit stop.
    if (!impl_ || stopped_)
        return;
    stopped_ = true;
    // Sockets are closed on their own thread, where their callbacks run. Once the acceptor, timers
    // and connections are done, the context runs out of work and the join below can return.
    asio::post(impl_->io, [this] {
        std::error_code ignored;
        impl_->acceptor.close(ignored);
        impl_->acceptRetry.cancel();
        std::set<std::shared_ptr<Connection>> connections;
        {
            std::lock_guard guard(impl_->connectionsLock);
            connections.swap(impl_->connections);
        }
        for (auto& c : connections)
            c->close();
    });
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id())
            thread_.detach();
        else
            thread_.join();
    }
    std::error_code ignored;
    // When opening failed, no thread ran the posted job, so the acceptor is closed here.
    impl_->acceptor.close(ignored);
    // The socket file goes before the lock. In the other order a new instance could take the lock
    // and create its own socket, which this would then delete.
    if (impl_->lockFd >= 0) {
        ::unlink(socketPath_.c_str());
        ::close(impl_->lockFd);
        impl_->lockFd = -1;
    }
}

LocalControlServer::~LocalControlServer() {
    stop();
}

// Blocks the caller while a private context runs connect, write and read in turn. An empty result
// means that no connection was made; every other failure comes back as an object with "ok" false.
std::optional<nlohmann::json> requestRunningInstance(const std::filesystem::path& folder,
                                                     const nlohmann::json& request,
                                                     std::chrono::milliseconds deadline) {
    // Nothing is sent to a socket that cannot be trusted, and nothing it says is believed.
    if (auto refusal = untrustedControlFolder(folder))
        return nlohmann::json{{"ok", false}, {"error", *refusal}};
    if (auto problem = controlSocketPathProblem(folder))
        return nlohmann::json{{"ok", false}, {"error", *problem}};
    const std::string line = request.dump() + "\n";
    std::string buffer;
    std::size_t n = 0;
    bool connected = false;
    std::optional<std::string> refusal;
    std::optional<std::error_code> outcome;
    asio::io_context io;
    Local::socket socket(io);
    // Each step goes on only while the deadline holds; a stuck instance cannot hold the caller.
    socket.async_connect(
        Local::endpoint(localControlSocket(folder).string()), [&](std::error_code ec) {
            if (ec) {
                outcome = ec;
                return;
            }
            connected = true;
            // The error code is success at this point; storing it marks the exchange as finished,
            // and the refusal carries the reason.
            if ((refusal = untrustedControlServer(socket.native_handle()))) {
                outcome = ec;
                return;
            }
            asio::async_write(socket, asio::buffer(line), [&](std::error_code ec, std::size_t) {
                if (ec) {
                    outcome = ec;
                    return;
                }
                asio::async_read_until(socket, asio::dynamic_buffer(buffer, maxLocalControlLine),
                                       '\n', [&](std::error_code ec, std::size_t count) {
                                           n = count;
                                           outcome = ec;
                                       });
            });
        });
    // Returns when the steps are done or the deadline passes. No callback runs after that, so they
    // can refer to the local variables.
    io.run_for(deadline);
    // No outcome means that a step was still pending at the deadline, even the connect, so this is
    // tested before the connected flag.
    if (!outcome) {
        // The cast cuts off fractions: 2500 ms is reported as 2 seconds.
        const auto seconds =
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(deadline).count());
        return nlohmann::json{
            {"ok", false},
            {"error", "The running instance did not answer within " + seconds + " seconds."}};
    }
    if (!connected)
        return std::nullopt;
    if (refusal)
        return nlohmann::json{{"ok", false}, {"error", *refusal}};
    // The connection was made, but a write or read failed, for instance because the peer closed
    // early or the reply passed the length limit without a newline.
    if (*outcome)
        return nlohmann::json{{"ok", false}, {"error", "The running instance did not answer."}};
    auto reply = nlohmann::json::parse(buffer.substr(0, n - 1), nullptr, false);
    if (reply.is_discarded())
        return nlohmann::json{{"ok", false}, {"error", "The running instance sent a bad reply."}};
    return reply;
}

} // namespace tandrel
