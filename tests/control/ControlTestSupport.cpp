/*
 * Speaks the client's side of the control protocol over a plain socket and runs a real server for
 * it to talk to. A connection starts with an unencrypted key exchange in handshake(), which sets
 * the session key that later sends and receives depend on. After that a message travels as JSON,
 * gets a type byte, is sealed, and goes out behind a length; receive() undoes these steps in
 * reverse. The free functions build pairing and authentication on top, and the fixture wires the
 * server's callbacks to a pairing store and its own recorders.
 */
#include "ControlTestSupport.h"

#include "core/ByteOrder.h"
#include "core/FdIO.h"
#include "core/SettingsStore.h"
#include "pairing/PairingStore.h"
#include "support/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tandrel::test {

namespace {

// Opens the hello in both directions: sent ahead of the client's public key and required at the
// start of the server's reply.
constexpr std::array<std::uint8_t, 4> magic{0x54, 0x44, 0x31, 0x0A};

} // namespace

TestClient::TestClient(std::uint16_t port, const char* source) : fd_(connectFrom(port, source)) {}

TestClient::~TestClient() {
    if (fd_ >= 0)
        ::close(fd_);
}

void TestClient::reset() {
    // Linger switched on with zero seconds makes close() drop the TCP connection with a reset.
    const linger abort{1, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(fd_);
    // Keeps the destructor from closing the same number again, which by then may belong to another
    // descriptor.
    fd_ = -1;
}

bool TestClient::handshake() {
    auto keys = X25519KeyPair::generate();
    auto& own = std::get<X25519KeyPair>(keys);
    Bytes hello(magic.begin(), magic.end());
    const auto publicKey = own.publicKey();
    hello.insert(hello.end(), publicKey.begin(), publicKey.end());
    if (!sendRaw(hello))
        return false;
    // The reply is 4 opening bytes followed by the server's 32-byte public key, hence the offset
    // of 4 below.
    auto reply = readRaw(36);
    if (!reply || !std::equal(magic.begin(), magic.end(), reply->begin()))
        return false;
    auto secret = own.sharedSecret(std::span<const std::uint8_t, 32>(reply->data() + 4, 32));
    if (!std::holds_alternative<std::array<std::uint8_t, 32>>(secret))
        return false;
    auto key = deriveSessionKey(std::get<std::array<std::uint8_t, 32>>(secret), {});
    key_ = std::get<SessionKey>(key);
    return true;
}

// Only the public half is given, so no session key is derived and key_ stays as it was. True means
// that 36 bytes came back; their content is not checked.
bool TestClient::handshakeWithPublicKey(const std::array<std::uint8_t, 32>& publicKey) {
    Bytes hello(magic.begin(), magic.end());
    hello.insert(hello.end(), publicKey.begin(), publicKey.end());
    return sendRaw(hello) && readRaw(36).has_value();
}

bool TestClient::sendRaw(const Bytes& bytes) {
    return fdio::writeAll(fd_, bytes);
}

bool TestClient::sendFrame(const Bytes& payload) {
    Bytes frame;
    // The length counts the payload alone: 5 bytes of payload go out as 00 00 00 05 and then the 5
    // bytes.
    appendBigEndian32(frame, static_cast<std::uint32_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return sendRaw(frame);
}

bool TestClient::sendPlaintext(const Bytes& plaintext) {
    return sendFrame(std::get<Bytes>(sealBox(key_, plaintext)));
}

bool TestClient::send(const SyncMessage& m) {
    const auto json = std::get<std::string>(encodeSyncMessage(m));
    // The type byte is sealed together with the JSON; receive() accepts no other value in its
    // place.
    Bytes plaintext{0x01};
    plaintext.insert(plaintext.end(), json.begin(), json.end());
    return sendPlaintext(plaintext);
}

std::optional<Bytes> TestClient::readRaw(std::size_t count, std::chrono::milliseconds timeout) {
    return fdio::readExactly<Bytes>(fd_, count, std::chrono::steady_clock::now() + timeout);
}

std::optional<SyncMessage> TestClient::receive(std::chrono::milliseconds timeout) {
    // One deadline covers header and payload together, so a slow header leaves less time for the
    // rest.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto header = fdio::readExactly<Bytes>(fd_, 4, deadline);
    if (!header)
        return std::nullopt;
    auto payload = fdio::readExactly<Bytes>(fd_, loadBigEndian32(header->data()), deadline);
    if (!payload)
        return std::nullopt;
    auto plain = openBox(key_, *payload);
    auto* bytes = std::get_if<Bytes>(&plain);
    if (!bytes || bytes->empty() || (*bytes)[0] != 0x01)
        return std::nullopt;
    auto decoded = decodeSyncMessage(
        std::string_view(reinterpret_cast<const char*>(bytes->data()) + 1, bytes->size() - 1));
    if (auto* m = std::get_if<SyncMessage>(&decoded))
        return *m;
    return std::nullopt;
}

bool TestClient::closedSilently(std::chrono::milliseconds timeout) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    char byte;
    // Poll also wakes for data, so a read tells the cases apart: 0 is an orderly close, negative a
    // reset, and 1 means the server sent something. That byte is then consumed.
    return ::recv(fd_, &byte, 1, 0) <= 0;
}

bool TestClient::staysOpen(std::chrono::milliseconds period) {
    pollfd p{fd_, POLLIN, 0};
    // Zero means the whole period passed without an event. A close wakes poll too, and so does
    // data left unread from before.
    return ::poll(&p, 1, static_cast<int>(period.count())) == 0;
}

SyncMessage message(SyncMsgType type) {
    SyncMessage m;
    m.t = type;
    return m;
}

std::optional<SyncMessage> requestPairing(TestClient& client, const std::string& clientId,
                                          const std::string& pin, std::optional<std::string> name) {
    SyncMessage pair = message(SyncMsgType::pair);
    pair.clientId = clientId;
    pair.clientName = std::move(name);
    pair.pin = pin;
    if (!client.send(pair))
        return std::nullopt;
    return client.receive();
}

std::string pairOverWire(std::uint16_t port, const std::string& clientId, const std::string& pin,
                         std::optional<std::string> name) {
    TestClient client(port);
    EXPECT_TRUE(client.handshake());
    const auto reply = requestPairing(client, clientId, pin, std::move(name));
    // An EXPECT does not end the function, so the return below checks again and gives an empty
    // token on refusal.
    EXPECT_TRUE(reply && reply->t == SyncMsgType::pairOk && reply->token);
    return reply && reply->token ? *reply->token : std::string();
}

std::unique_ptr<TestClient> authenticated(std::uint16_t port, const std::string& clientId,
                                          const std::string& token) {
    auto client = std::make_unique<TestClient>(port);
    EXPECT_TRUE(client->handshake());
    SyncMessage auth = message(SyncMsgType::auth);
    auth.clientId = clientId;
    auth.token = token;
    EXPECT_TRUE(client->send(auth));
    const auto reply = client->receive();
    EXPECT_TRUE(reply && reply->t == SyncMsgType::authOk);
    return client;
}

ServerFixture::ServerFixture(SessionLimits limits, std::filesystem::path root, AuthHook afterAuth) {
    settings = std::make_shared<SettingsStore>(home / "settings.json");
    PairingStore::Hooks hooks;
    // Waits the store makes through this hook return at once, so tests don't sit through them.
    hooks.sleep = [](std::chrono::milliseconds) {};
    store = std::make_shared<PairingStore>(settings, hooks);

    // The callbacks don't keep the store alive. They use lock() without checking it, so the
    // fixture must hold the store for as long as the server runs.
    std::weak_ptr<PairingStore> weakStore = store;
    ControlServerConfig config;
    config.root = root.empty() ? folder.path() : std::move(root);
    // Lets the system pick a free port, which port() reads back, so fixtures can run side by side.
    config.port = 0;
    config.serverId = store->serverId();
    config.serverName = "Test Mac";
    config.pairing.pair = [weakStore](const std::string& id, const std::string& name,
                                      const std::string& pin,
                                      std::optional<ClientDeviceKind> kind) -> PairResult {
        return weakStore.lock()->pair(id, name, pin, kind);
    };
    config.pairing.auth = [this, weakStore, afterAuth = std::move(afterAuth)](
                              const std::string& id, const std::string& token) {
        // The answer is fixed before the hook runs: if the hook unpairs this client, the session
        // still receives the earlier outcome.
        const auto outcome = weakStore.lock()->auth(id, token);
        if (afterAuth)
            afterAuth(*this, id);
        return outcome;
    };
    config.pairing.unpair = [weakStore](const std::string& id, const std::string& token) {
        return weakStore.lock()->unpair(id, token);
    };
    config.revision = [] { return std::uint64_t{7}; };
    config.onLog = log_.sink();
    config.onClientsChanged = [this] { ++clientsChanged_; };
    server = std::make_shared<SyncServer>(std::move(config), limits);
    EXPECT_EQ(server->start(), std::nullopt);
}

// The recorder and the counter are declared after the server and would be destroyed before it,
// while its callbacks still refer to them.
ServerFixture::~ServerFixture() {
    // Stopped here, sessions and all, while the recorder they log to is alive: an accept handler
    // may hold the server a moment longer, and the last owner's thread would end it later.
    server->stop();
    server.reset();
}

std::string ServerFixture::pin() const {
    return store->pin();
}

std::string ServerFixture::pairClient(const std::string& clientId, const std::string& name) {
    // The code is read afresh for each call because a pairing changes it.
    return pairOverWire(port(), clientId, pin(), name);
}

bool ServerFixture::waitForLog(const std::string& line, std::chrono::milliseconds timeout) {
    return log_.waitFor(line, 1, timeout);
}

std::vector<std::string> ServerFixture::logLines() {
    return log_.lines();
}

std::size_t residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmRSS:") {
            // The kernel gives this field in kB: 2048 becomes 2097152 bytes. Without the file or
            // the field the result is 0.
            std::size_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    return 0;
}

} // namespace tandrel::test
