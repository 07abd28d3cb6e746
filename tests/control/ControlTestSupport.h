#pragma once

#include "control/SyncCrypto.h"
#include "control/SyncMessage.h"
#include "control/SyncServer.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tandrel {
class PairingStore;
class SettingsStore;
} // namespace tandrel

namespace tandrel::test {

using namespace std::chrono_literals;

// The companion app's side of the wire, built from the library's crypto blocks so tests can also
// send what a well-behaved client never would.
class TestClient {
  public:
    // Connects from `source` (127.0.0.2 and up are other addresses on Linux's loopback).
    explicit TestClient(std::uint16_t port, const char* source = "127.0.0.1");
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Sends a hello with this public key (a fresh one when none) and derives the key.
    bool handshake();
    bool handshakeWithPublicKey(const std::array<std::uint8_t, 32>& publicKey);

    bool sendRaw(const Bytes& bytes);
    bool sendFrame(const Bytes& payload);
    bool sendPlaintext(const Bytes& plaintext);
    bool send(const SyncMessage& message);
    // The next message; nothing on close, time-out or anything that does not open and decode.
    std::optional<SyncMessage> receive(std::chrono::milliseconds timeout = 10s);
    // Reads exactly `count` bytes; nothing on close or time-out.
    std::optional<Bytes> readRaw(std::size_t count, std::chrono::milliseconds timeout = 10s);
    // True when the server closes the connection (EOF or reset) within `timeout` without
    // sending anything more.
    bool closedSilently(std::chrono::milliseconds timeout = 10s);
    // True when nothing arrives and the connection stays open for `period`.
    bool staysOpen(std::chrono::milliseconds period);

    // Closes with a reset instead of an orderly close.
    void reset();

    const SessionKey& key() const { return key_; }

  private:
    int fd_ = -1;
    SessionKey key_;
};

SyncMessage message(SyncMsgType type);

// Sends a pair request on a connection past its handshake; the reply, or nothing. Without a name
// the request carries none.
std::optional<SyncMessage> requestPairing(TestClient& client, const std::string& clientId,
                                          const std::string& pin,
                                          std::optional<std::string> name = std::nullopt);
// Pairs over a connection of its own and returns the token; a refusal fails the test.
std::string pairOverWire(std::uint16_t port, const std::string& clientId, const std::string& pin,
                         std::optional<std::string> name = std::nullopt);
// A connection authenticated as `clientId`, left open; a refusal fails the test.
std::unique_ptr<TestClient> authenticated(std::uint16_t port, const std::string& clientId,
                                          const std::string& token);

// Holds callers on their way, for a test to see what the server does while sessions are busy.
class HoldGate {
  public:
    // The next `count` callers of pass() wait there until open().
    void hold(int count) { toHold_ = count; }
    void pass() {
        if (toHold_.fetch_sub(1) > 0) {
            ++held_;
            opened_.wait();
        }
    }
    int held() const { return held_; }
    void open() {
        std::call_once(once_, [this] { promise_.set_value(); });
    }

  private:
    std::atomic<int> toHold_{0};
    std::atomic<int> held_{0};
    std::promise<void> promise_;
    std::shared_future<void> opened_ = promise_.get_future().share();
    std::once_flag once_;
};

// Opens a gate as it goes. Declared after the fixture whose sessions wait at the gate, it opens
// the gate before the server stops, also when an assertion ends the test early.
struct OpenOnExit {
    HoldGate& gate;
    ~OpenOnExit() { gate.open(); }
};

class ServerFixture;
// Runs in the server's auth call on the session's thread, after the store has answered and before
// the session acts on the answer, so that a test can act in that gap.
using AuthHook = std::function<void(ServerFixture&, const std::string& clientId)>;

// A running control server over a real pairing store and a temporary folder.
class ServerFixture {
  public:
    // Serves `root` when given, else a temporary folder of its own.
    explicit ServerFixture(SessionLimits limits = {}, std::filesystem::path root = {},
                           AuthHook afterAuth = {});
    ~ServerFixture();

    std::uint16_t port() const { return server->boundPort(); }
    std::string pin() const;
    // Pairs a client over the wire and returns its token.
    std::string pairClient(const std::string& clientId, const std::string& name = "Phone");
    bool waitForLog(const std::string& line, std::chrono::milliseconds timeout = 30s);
    std::vector<std::string> logLines();
    int clientsChanged() const { return clientsChanged_.load(); }

    TempDir home;
    TempDir folder;
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<PairingStore> store;
    std::shared_ptr<SyncServer> server;

  private:
    LogRecorder log_;
    std::atomic<int> clientsChanged_{0};
};

// Resident memory of this process in bytes.
std::size_t residentBytes();

} // namespace tandrel::test
