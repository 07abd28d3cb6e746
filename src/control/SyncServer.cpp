#include "control/SyncServer.h"

#include "control/SessionAdmission.h"
#include "control/SyncConnection.h"
#include "core/ThreadName.h"
#include "folder/FolderListing.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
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
constexpr const char* defaultClientName = "iOS device";
constexpr const char* revokedReason = "Sync was removed on the Mac.";
constexpr const char* notPairedReason = "Not paired.";
constexpr const char* busyReason = "Too many sessions; try again later.";
// A listener out of descriptors stays readable; pause instead of spinning.
constexpr std::chrono::milliseconds acceptRetryDelay{100};

SyncMessage reply(SyncMsgType type, std::optional<std::string> reason = std::nullopt) {
    SyncMessage message;
    message.t = type;
    message.reason = std::move(reason);
    return message;
}

// Ends sessions whose peer vanished without a word, however long they were idle.
void enableKeepalive(int fd) {
    const int on = 1, idle = 10, interval = 5, probes = 3;
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
}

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

} // namespace

struct SyncServer::Shared : std::enable_shared_from_this<SyncServer::Shared> {
    Shared(ControlServerConfig c, SessionLimits l)
        : config(std::move(c)), limits(l),
          admission(std::make_shared<SessionAdmission>(l.maxUnauthenticated,
                                                       l.maxUnauthenticatedPerSource)) {
        config.pairing = completeGate(std::move(config.pairing));
        if (!config.revision)
            config.revision = [] { return std::uint64_t{1}; };
    }

    void log(const std::string& line) const { writeLog(config.onLog, line); }
    void clientsChanged() const {
        if (config.onClientsChanged)
            config.onClientsChanged();
    }

    ControlServerConfig config;
    const SessionLimits limits;
    const std::shared_ptr<SessionAdmission> admission;

    std::mutex liveLock; // guards liveSessions only
    // Every authenticated session, under the client id it last authenticated as.
    std::multimap<std::string, std::shared_ptr<SyncConnection>> liveSessions;

    // Erases the entry of `connection` under `clientId`; under liveLock.
    void forgetLive(const std::string& clientId,
                    const std::shared_ptr<SyncConnection>& connection) {
        auto [first, last] = liveSessions.equal_range(clientId);
        for (auto it = first; it != last; ++it)
            if (it->second == connection) {
                liveSessions.erase(it);
                return;
            }
    }

    // Session threads: running ones by id, ended ones waiting to be joined.
    struct Running {
        std::shared_ptr<SyncConnection> connection;
        std::thread thread;
    };
    std::mutex sessionsLock; // guards the fields below
    std::condition_variable sessionEnded;
    std::map<std::uint64_t, Running> running;
    std::vector<std::thread> ended;
    std::uint64_t nextSessionId = 0;
    bool accepting = false;

    bool hasRoomForAuthenticated() {
        std::lock_guard guard(liveLock);
        return liveSessions.size() < limits.maxAuthenticated;
    }
    void startSession(int fd, SessionAdmission::Ticket ticket, Clock::time_point accepted);
    void finishSession(std::uint64_t id);
    void joinEnded();
};

namespace {

// One connection from accept to close.
class Session {
  public:
    Session(std::shared_ptr<SyncServer::Shared> shared, std::shared_ptr<SyncConnection> connection,
            SessionAdmission::Ticket ticket)
        : shared_(std::move(shared)), connection_(std::move(connection)),
          ticket_(std::move(ticket)) {}

    void run(Clock::time_point accepted) {
        const auto& limits = shared_->limits;
        connection_->setDeadline(accepted + limits.handshakeDeadline);
        if (!connection_->acceptHandshake()) {
            connection_->setDeadline(accepted + limits.authDeadline);
            connection_->setFrameLimit(limits.preAuthFrameLimit);
            serveMessages();
        }
        end();
    }

  private:
    enum class Next { receive, end };

    void serveMessages() {
        for (;;) {
            auto received = connection_->receive();
            auto* message = std::get_if<SyncMessage>(&received);
            if (!message || answer(*message) == Next::end)
                return;
        }
    }

    Next answer(const SyncMessage& m) {
        switch (m.t) {
        case SyncMsgType::list:
            return list();
        case SyncMsgType::auth:
            return auth(m.clientId.value_or(""), m.token.value_or(""));
        case SyncMsgType::pair:
            return pair(m);
        case SyncMsgType::unpair:
            return unpair(m.clientId.value_or(""), m.token.value_or(""));
        case SyncMsgType::pairOk:
        case SyncMsgType::pairFail:
        case SyncMsgType::authOk:
        case SyncMsgType::authFail:
        case SyncMsgType::unpairOk:
        case SyncMsgType::revoked:
        case SyncMsgType::listOk:
        case SyncMsgType::error:
            send(reply(SyncMsgType::error, "Unsupported message"));
            return Next::end;
        }
        return Next::end;
    }

    Next list() {
        if (!clientId_) {
            send(reply(SyncMsgType::authFail, "Authenticate first."));
            return Next::end;
        }
        auto listing = listFolder(shared_->config.root);
        auto* files = std::get_if<std::vector<SyncRemoteFile>>(&listing);
        if (!files)
            return Next::end;
        const auto count = files->size();
        SyncMessage message = reply(SyncMsgType::listOk);
        message.files = std::move(*files);
        message.revision = shared_->config.revision();
        auto encoded = encodeSyncMessage(message);
        auto* json = std::get_if<std::string>(&encoded);
        if (!json)
            return Next::end;
        // A client's reader stops at the largest frame: a bigger listing is refused with a
        // reason, and the session goes on.
        if (!SyncConnection::fitsInFrame(json->size())) {
            const std::string reason = tooManyFilesReason(count);
            if (shared_->config.onNotice)
                shared_->config.onNotice(reason);
            return send(reply(SyncMsgType::error, reason)) ? Next::receive : Next::end;
        }
        if (connection_->sendEncoded(*json))
            return Next::end;
        shared_->log("LIST " + std::to_string(count) + " files");
        return Next::receive;
    }

    Next auth(const std::string& clientId, const std::string& token) {
        switch (shared_->config.pairing.auth(clientId, token)) {
        case AuthOutcome::ok:
            if (!becomeAuthenticated(clientId, false)) {
                send(reply(SyncMsgType::error, busyReason));
                return Next::end;
            }
            return send(reply(SyncMsgType::authOk)) ? Next::receive : Next::end;
        case AuthOutcome::revoked:
            if (send(reply(SyncMsgType::revoked, revokedReason)))
                shared_->log("Auth revoked for " + clientId);
            return Next::end;
        case AuthOutcome::fail:
            if (send(reply(SyncMsgType::authFail, notPairedReason)))
                shared_->log("Auth rejected");
            return Next::end;
        }
        return Next::end;
    }

    Next pair(const SyncMessage& m) {
        if (!clientId_ && !shared_->hasRoomForAuthenticated()) {
            send(reply(SyncMsgType::error, busyReason));
            return Next::end;
        }
        const std::string clientId = m.clientId.value_or("");
        const std::string name = m.clientName.value_or(defaultClientName);
        auto result =
            shared_->config.pairing.pair(clientId, name, m.pin.value_or(""), m.clientKind);
        if (auto* error = std::get_if<PairError>(&result)) {
            const auto reason = error->description();
            if (send(reply(SyncMsgType::pairFail, reason)))
                shared_->log("Pair failed: " + reason);
            return Next::end;
        }
        // The place among strangers is free before the device hears it is paired.
        ticket_.release();
        SyncMessage ok = reply(SyncMsgType::pairOk);
        ok.token = std::get<std::string>(std::move(result));
        ok.serverId = shared_->config.serverId;
        ok.serverName = shared_->config.serverName;
        if (!send(ok))
            return Next::end;
        shared_->log("Paired " + name);
        // Room was checked before pairing: the paired device keeps its session.
        becomeAuthenticated(clientId, true);
        shared_->clientsChanged();
        return Next::receive;
    }

    Next unpair(const std::string& clientId, const std::string& token) {
        if (shared_->config.pairing.unpair(clientId, token)) {
            if (send(reply(SyncMsgType::unpairOk))) {
                shared_->log("Client unpaired " + clientId);
                shared_->clientsChanged();
            }
            return Next::end;
        }
        if (shared_->config.pairing.auth(clientId, token) == AuthOutcome::revoked)
            send(reply(SyncMsgType::revoked, revokedReason));
        else
            send(reply(SyncMsgType::authFail, notPairedReason));
        return Next::end;
    }

    // Registers this connection under the client id it authenticated as, in place of the one it
    // had, and lifts the limits that only strangers are held to. False, with nothing changed, when
    // a new authenticated session would pass the cap and `overCap` does not allow it.
    bool becomeAuthenticated(const std::string& clientId, bool overCap) {
        {
            std::lock_guard guard(shared_->liveLock);
            if (clientId_)
                shared_->forgetLive(*clientId_, connection_);
            else if (!overCap && shared_->liveSessions.size() >= shared_->limits.maxAuthenticated)
                return false;
            shared_->liveSessions.emplace(clientId, connection_);
        }
        clientId_ = clientId;
        ticket_.release();
        connection_->setDeadline(std::nullopt);
        connection_->setFrameLimit(shared_->limits.authenticatedFrameLimit);
        return true;
    }

    bool send(const SyncMessage& message) { return !connection_->send(message); }

    void end() {
        if (clientId_) {
            std::lock_guard guard(shared_->liveLock);
            // Other sessions of the same client stay registered.
            shared_->forgetLive(*clientId_, connection_);
        }
        connection_->close();
        ticket_.release();
    }

    const std::shared_ptr<SyncServer::Shared> shared_;
    const std::shared_ptr<SyncConnection> connection_;
    SessionAdmission::Ticket ticket_;
    std::optional<std::string> clientId_;
};

} // namespace

void SyncServer::Shared::startSession(int fd, SessionAdmission::Ticket ticket,
                                      Clock::time_point accepted) {
    auto connection = std::make_shared<SyncConnection>(fd); // owns fd from here on
    auto held = std::make_shared<SessionAdmission::Ticket>(std::move(ticket));
    std::string failure;
    {
        std::lock_guard guard(sessionsLock);
        if (!accepting)
            return; // the connection closes the descriptor
        const auto id = nextSessionId++;
        std::function<void()> body = [self = shared_from_this(), connection, id, accepted, held] {
            nameThisThread("ctl", id);
            try {
                Session(self, connection, std::move(*held)).run(accepted);
            } catch (const std::exception&) {
                connection->close(); // a failure ends this session only
            }
            self->finishSession(id);
        };
        try {
            auto thread =
                limits.startThread ? limits.startThread(std::move(body)) : std::thread(body);
            running[id] = Running{connection, std::move(thread)};
        } catch (const std::system_error& error) {
            failure = error.what();
        }
    }
    if (failure.empty())
        return;
    // Without a thread the session cannot run: refuse it, and only it.
    connection->close();
    held->release();
    log("Session refused: could not start a thread (" + failure + ")");
}

void SyncServer::Shared::finishSession(std::uint64_t id) {
    std::lock_guard guard(sessionsLock);
    if (auto it = running.find(id); it != running.end()) {
        ended.push_back(std::move(it->second.thread));
        running.erase(it);
    }
    sessionEnded.notify_all();
}

void SyncServer::Shared::joinEnded() {
    std::vector<std::thread> finished;
    {
        std::lock_guard guard(sessionsLock);
        finished.swap(ended);
    }
    for (auto& thread : finished)
        thread.join();
}

std::string SyncServer::ServerError::description() const {
    switch (kind) {
    case Kind::bindFailed:
        return "Could not bind port " + std::to_string(port) + ".";
    case Kind::socketCreate:
        return "Could not create socket.";
    case Kind::listenFailed:
        return "Could not listen on socket.";
    }
    return {};
}

SyncServer::SyncServer(ControlServerConfig config, SessionLimits limits)
    : shared_(std::make_shared<Shared>(std::move(config), limits)),
      io_(std::make_shared<asio::io_context>()) {}

SyncServer::~SyncServer() {
    shutDown();
}

std::optional<std::string> SyncServer::start() {
    if (auto error = listen())
        return error->description();
    return std::nullopt;
}

std::optional<SyncServer::ServerError> SyncServer::listen() {
    if (isRunning_)
        return std::nullopt;
    const auto port = shared_->config.port;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return ServerError{ServerError::Kind::socketCreate};
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return ServerError{ServerError::Kind::bindFailed, port};
    }
    if (::listen(fd, listenBacklog) != 0) {
        ::close(fd);
        return ServerError{ServerError::Kind::listenFailed};
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    boundPort_ = ntohs(address.sin_port);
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
    sockaddr_in peer{};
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
    // Over the caps the connection is closed at once, before any thread starts for it.
    if (auto ticket = shared_->admission->admit(ntohl(peer.sin_addr.s_addr))) {
        enableKeepalive(fd);
        shared_->startSession(fd, std::move(*ticket), accepted);
    } else {
        ::close(fd);
        logRefusal(peer);
    }
    waitForConnection();
}

void SyncServer::logRefusal(const sockaddr_in& peer) {
    if (!refusals_.allow())
        return;
    char address[INET_ADDRSTRLEN] = "?";
    ::inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
    shared_->log(std::string("Control refused a connection from ") + address +
                 ": too many sessions waiting to authenticate");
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

    // Wake every session; each closes its own descriptor as it ends.
    std::vector<std::shared_ptr<SyncConnection>> open;
    {
        std::lock_guard guard(shared_->sessionsLock);
        shared_->accepting = false;
        for (auto& [id, session] : shared_->running)
            open.push_back(session.connection);
    }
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
            connections.push_back(std::move(it->second));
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
