/*
 * Checks the server side of a single connection, SyncConnection, with a TestClient at the other
 * end of a real loopback socket. A Channel joins the two, and its handshake() must run before
 * sealed messages can pass. The tests then send good or broken frames, cut the stream, or close
 * and shut down either end, and compare the error that comes back. Work that would block both ends
 * on one thread is moved to std::async.
 */
#include "ControlTestSupport.h"

#include "control/SyncConnection.h"
#include "core/ByteOrder.h"

#include <gtest/gtest.h>

#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tandrel::test {
namespace {

// A loopback listener; each accepted socket becomes the server side of one SyncConnection.
class Listener {
  public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 4);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        // The address was bound with port 0, so the real port is known only after getsockname()
        // has filled it in.
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd_); }
    std::uint16_t port() const { return port_; }
    std::unique_ptr<SyncConnection> accept() {
        return std::make_unique<SyncConnection>(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
    }

  private:
    int fd_;
    std::uint16_t port_;
};

// The member order matters, as it is the order of initialization. The client's connect completes
// in the listen backlog, and accept() then finds it waiting; with the server first, accept() would
// block with nobody connecting.
struct Channel {
    Listener listener;
    TestClient client{listener.port()};
    std::unique_ptr<SyncConnection> server = listener.accept();

    // Both sides of the key agreement at once.
    void handshake() {
        // The client sends its hello and then waits for the server's, so on one thread neither
        // side could finish.
        auto serverSide = std::async(std::launch::async, [&] { return server->acceptHandshake(); });
        ASSERT_TRUE(client.handshake());
        ASSERT_EQ(serverSide.get(), std::nullopt);
    }
};

Bytes plaintextOf(std::uint8_t version, const std::string& json) {
    // Fills the whole buffer with the version and then overwrites all but the first byte: version
    // 2 with the 12 characters of {"t":"list"} gives 13 bytes, the first 0x02.
    Bytes plain(1 + json.size(), version);
    std::copy(json.begin(), json.end(), plain.begin() + 1);
    return plain;
}

// The length is free of any payload, so a test can announce bytes it never sends.
Bytes header(std::uint32_t n) {
    Bytes bytes;
    appendBigEndian32(bytes, n);
    return bytes;
}

enum class Failure { none, badHandshake, shortBox, decode, unreachable, crypto, json };

// Flattens the nested variants into one value that a table can list and compare. The error's outer
// type is tested first; only a SyncCryptoError has a kind to look at.
Failure kindOf(const ConnectionResult<SyncMessage>& result) {
    if (std::holds_alternative<SyncMessage>(result))
        return Failure::none;
    const auto& error = std::get<ConnectionError>(result);
    if (std::holds_alternative<CryptoFailure>(error))
        return Failure::crypto;
    if (std::holds_alternative<JsonCodingError>(error))
        return Failure::json;
    switch (std::get<SyncCryptoError>(error).kind) {
    case SyncCryptoError::Kind::badHandshake:
        return Failure::badHandshake;
    case SyncCryptoError::Kind::shortBox:
        return Failure::shortBox;
    case SyncCryptoError::Kind::decode:
        return Failure::decode;
    case SyncCryptoError::Kind::unreachable:
        return Failure::unreachable;
    default:
        return Failure::json;
    }
}

// The cases go inward layer by layer: length, box size, tag, version byte, JSON. A box adds 28
// bytes to its plaintext, so 27 is too short to open, while 28 gets as far as the tag check. An
// empty plaintext seals and opens properly but has no version byte.
TEST(SyncConnection, ReceiveTableOfFrames) {
    struct Case {
        const char* what;
        std::function<void(TestClient&)> send;
        Failure expected;
    };
    const Case cases[] = {
        {"valid message", [](TestClient& c) { c.send(message(SyncMsgType::list)); }, Failure::none},
        {"length 0", [](TestClient& c) { c.sendRaw(header(0)); }, Failure::badHandshake},
        // Only the header is sent: the check must come before any payload is read.
        {"length 64 MiB", [](TestClient& c) { c.sendRaw(header(67'108'864)); },
         Failure::badHandshake},
        {"27-byte box", [](TestClient& c) { c.sendFrame(Bytes(27, 0xAB)); }, Failure::shortBox},
        {"28 random bytes", [](TestClient& c) { c.sendFrame(Bytes(28, 0xAB)); }, Failure::crypto},
        {"empty plaintext", [](TestClient& c) { c.sendPlaintext({}); }, Failure::decode},
        {"flipped tag bit",
         [](TestClient& c) {
             auto box = std::get<Bytes>(sealBox(c.key(), plaintextOf(1, R"({"t":"list"})")));
             // One changed bit in the last byte is enough to refuse a box whose content is
             // otherwise valid.
             box.back() ^= 0x01;
             c.sendFrame(box);
         },
         Failure::crypto},
        {"version 0x02", [](TestClient& c) { c.sendPlaintext(plaintextOf(2, R"({"t":"list"})")); },
         Failure::decode},
        {"not JSON", [](TestClient& c) { c.sendPlaintext(plaintextOf(1, "{nope")); },
         Failure::json},
        {"unknown type", [](TestClient& c) { c.sendPlaintext(plaintextOf(1, R"({"t":"x"})")); },
         Failure::json},
        {"reset mid-frame",
         [](TestClient& c) {
             auto bytes = header(100);
             // The header promises 100 bytes, but 14 in total leaves only 10 of them, so the
             // server meets the end of the stream inside the payload.
             bytes.resize(14, 0);
             c.sendRaw(bytes);
             ::shutdown(c.fd(), SHUT_WR);
         },
         Failure::unreachable},
    };
    for (const auto& c : cases) {
        // A fresh channel for each case keeps one broken frame from affecting the next. The frames
        // are small enough for the socket buffers, so sending before receiving on one thread does
        // not block.
        Channel channel;
        channel.handshake();
        c.send(channel.client);
        EXPECT_EQ(kindOf(channel.server->receive()), c.expected) << c.what;
    }
}

TEST(SyncConnection, LargestFrameIsReadInFull) {
    Channel channel;
    channel.handshake();
    // A frame this large may not fit the socket buffers, so the sender needs its own thread while
    // the server reads. The filler was never sealed; a crypto failure, not badHandshake, shows
    // that the length itself was accepted.
    auto sender = std::async(std::launch::async, [&] {
        Bytes frame = header(SyncConnection::maxFrameLength);
        frame.resize(frame.size() + SyncConnection::maxFrameLength, 0x5A);
        return channel.client.sendRaw(frame);
    });
    // All of it arrives and reaches the tag check.
    EXPECT_EQ(kindOf(channel.server->receive()), Failure::crypto);
    EXPECT_TRUE(sender.get());
}

TEST(SyncConnection, HandshakeFailures) {
    {
        Channel channel; // fewer than 36 bytes, then close
        // Only the client's sending half is shut afterwards, so it can still read and notice an
        // answer.
        channel.client.sendRaw({0x54, 0x44, 0x31});
        ::shutdown(channel.client.fd(), SHUT_WR);
        auto error = channel.server->acceptHandshake();
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, ConnectionError(SyncCryptoError::unreachable()));
        EXPECT_FALSE(channel.client.readRaw(1, 100ms)); // nothing was sent
    }
    {
        Channel channel; // a newer version digit
        Bytes hello{0x54, 0x44, 0x32, 0x0A};
        // Padded to the full 36 bytes, so the refusal comes from the third byte and not from a
        // short hello.
        hello.resize(36, 0x01);
        channel.client.sendRaw(hello);
        EXPECT_EQ(channel.server->acceptHandshake(),
                  ConnectionError(SyncCryptoError::badHandshake()));
        channel.server->close();
        EXPECT_TRUE(channel.client.closedSilently(1s)); // nothing was sent back
    }
    {
        Channel channel; // a low-order point gives an all-zero secret
        auto serverSide =
            std::async(std::launch::async, [&] { return channel.server->acceptHandshake(); });
        // True here means the server's own hello went out before the agreement failed on its side.
        EXPECT_TRUE(channel.client.handshakeWithPublicKey({}));
        auto error = serverSide.get();
        ASSERT_TRUE(error);
        EXPECT_TRUE(std::holds_alternative<CryptoFailure>(*error));
        EXPECT_FALSE(channel.server->isKeyed());
    }
    {
        Channel channel; // no key yet
        EXPECT_EQ(channel.server->send(message(SyncMsgType::list)),
                  ConnectionError(SyncCryptoError::badHandshake()));
        // The client has sent nothing, so this returns only because the missing key is noticed
        // before any read.
        EXPECT_EQ(kindOf(channel.server->receive()), Failure::badHandshake);
    }
}

TEST(SyncConnection, EverySealUsesAFreshNonce) {
    Channel channel;
    channel.handshake();
    ASSERT_EQ(channel.server->send(message(SyncMsgType::authOk)), std::nullopt);
    ASSERT_EQ(channel.server->send(message(SyncMsgType::authOk)), std::nullopt);
    // 4 for the length, 28 added by the box, 1 for the version and 14 of JSON make 47 bytes. Same
    // key and same plaintext: a repeated nonce would make the two frames identical.
    const std::size_t frameLength = 4 + 28 + 1 + std::string_view(R"({"t":"authOk"})").size();
    auto first = channel.client.readRaw(frameLength);
    auto second = channel.client.readRaw(frameLength);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
}

TEST(SyncConnection, SendToResetPeerFailsWithoutSignal) {
    Channel channel;
    channel.handshake();
    channel.client.reset();
    SyncMessage big = message(SyncMsgType::error);
    big.reason = std::string(1 << 20, 'x');
    std::optional<ConnectionError> error;
    // Early sends may still succeed before the reset is noticed, so it repeats until the first
    // error. A SIGPIPE from such a write would end the whole test process.
    for (int i = 0; i < 50 && !error; ++i)
        error = channel.server->send(big);
    EXPECT_EQ(error, ConnectionError(SyncCryptoError::unreachable()));
}

TEST(SyncConnection, DeadlineEndsAWaitingRead) {
    Channel channel;
    channel.handshake();
    channel.server->setDeadline(std::chrono::steady_clock::now() + 200ms);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(kindOf(channel.server->receive()), Failure::unreachable);
    // The limit is far above the 200 ms deadline to allow for a slow machine; it only shows that
    // the read did not hang.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(SyncConnection, ShutdownWakesABlockedReadAndCloseHappensOnce) {
    Channel channel;
    channel.handshake();
    auto reader = std::async(std::launch::async, [&] { return kindOf(channel.server->receive()); });
    // This may run before or after the reader blocks; both must end as unreachable. The descriptor
    // stays owned, so its number cannot be reused while the reader may still be using it.
    channel.server->shutdown();
    EXPECT_EQ(reader.get(), Failure::unreachable);
    EXPECT_TRUE(channel.server->ownsFD());
    channel.server->close();
    // A second close, or a shutdown after it, must leave the old number alone, since the system
    // may have handed it out again.
    channel.server->close();
    channel.server->shutdown();
    EXPECT_FALSE(channel.server->ownsFD());
    EXPECT_EQ(kindOf(channel.server->receive()), Failure::unreachable);
}

} // namespace
} // namespace tandrel::test
