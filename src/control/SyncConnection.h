#pragma once

#include "control/SyncCrypto.h"
#include "control/SyncCryptoError.h"
#include "control/SyncMessage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tandrel {

// Every failure of the secure connection: the protocol's own errors, the cryptography library's,
// and messages that do not decode or encode.
using ConnectionError = std::variant<SyncCryptoError, CryptoFailure, JsonCodingError>;
std::string describe(const ConnectionError& error);

template <class T> using ConnectionResult = std::variant<T, ConnectionError>;

// One accepted TCP socket as an encrypted message channel: an X25519 handshake, then frames of
// one ChaCha20-Poly1305 sealed JSON message each. Blocking I/O on the caller's thread; one
// thread uses it at a time, except shutdown(), which any thread may call to wake it.
class SyncConnection {
  public:
    static constexpr std::uint32_t maxFrameLength = 67'108'863; // one byte less than 64 MiB
    static constexpr std::size_t minBoxLength = nonceLength + tagLength;
    static constexpr std::uint8_t formatVersion = 0x01;
    static constexpr std::size_t helloLength = 36;

    // Takes over `fd`.
    explicit SyncConnection(int fd);
    ~SyncConnection();
    SyncConnection(const SyncConnection&) = delete;
    SyncConnection& operator=(const SyncConnection&) = delete;

    int fd() const { return fd_; }
    bool isKeyed() const { return key_.has_value(); }

    // Server side of the key agreement. `helloArrived` runs once the client's hello is read and
    // found well-formed, before the reply: from then on the client has done its part.
    std::optional<ConnectionError> acceptHandshake(std::span<const std::uint8_t> extraInfo = {},
                                                   const std::function<void()>& helloArrived = {});
    // Client side, for tests and tools that act as the companion app.
    std::optional<ConnectionError> initiateHandshake(std::span<const std::uint8_t> extraInfo = {});

    std::optional<ConnectionError> send(const SyncMessage& message);
    // Sends a message already encoded as JSON, given as the pieces that follow each other in it
    // (encodeSyncMessage, or a listing shared by other sessions between its head and tail). The
    // frame is sealed and written a slice at a time, so a message costs a slice of memory
    // whatever its size.
    std::optional<ConnectionError> sendEncoded(std::initializer_list<std::string_view> json);
    // The most JSON one frame holds.
    static constexpr std::size_t largestJson = maxFrameLength - 1 - minBoxLength;
    // Whether a message of `jsonLength` bytes of JSON fits in one frame.
    static constexpr bool fitsInFrame(std::size_t jsonLength) { return jsonLength <= largestJson; }
    ConnectionResult<SyncMessage> receive();

    std::optional<ConnectionError> writeAll(std::span<const std::uint8_t> bytes);
    ConnectionResult<Bytes> readExactly(std::size_t count);
    std::optional<ConnectionError> writeFrame(std::span<const std::uint8_t> payload);
    ConnectionResult<Bytes> readFrame();

    // Reads and writes after `deadline` fail as unreachable; nothing means wait for ever.
    void setDeadline(std::optional<std::chrono::steady_clock::time_point> deadline);
    // Without a deadline, a write that moves no byte for `limit` fails as unreachable; every byte
    // the peer takes starts the wait again. Bytes already written that the peer takes nothing of
    // for `limit` end the connection too.
    void setSendTimeout(std::chrono::milliseconds limit);
    // The largest frame payload receive() accepts (at most maxFrameLength).
    void setFrameLimit(std::uint32_t limit);

    // Shuts the socket down both ways so a blocked read returns; the descriptor stays open.
    void shutdown();
    // Closes the descriptor if this object still owns it; at most once.
    void close();
    bool ownsFD() const;

  private:
    std::optional<ConnectionError> deriveKey(std::span<const std::uint8_t> helloBytes,
                                             const X25519KeyPair& own,
                                             std::span<const std::uint8_t> extraInfo);

    const int fd_;
    std::optional<SessionKey> key_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    std::uint32_t frameLimit_ = maxFrameLength;
    // Guards ownsFD_, so that shutdown() from another thread never touches a closed (and perhaps
    // reused) descriptor number and the close happens once.
    mutable std::mutex fdLock_;
    bool ownsFD_ = true;
};

} // namespace tandrel
