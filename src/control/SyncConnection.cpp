/*
 * Carries encrypted messages over a connected stream socket, each in a frame with a length prefix.
 * One of the two handshake methods must succeed first: both swap public keys and end in
 * deriveKey(), which stores the session key that sending and receiving messages require. Outgoing
 * messages are encoded, sealed slice by slice and written; incoming ones are read as a whole
 * frame, opened, checked for their format version and decoded. A mutex guards ownership of the
 * descriptor, so shutdown() can end a session that is blocked in another thread.
 */
#include "control/SyncConnection.h"

#include "core/ByteOrder.h"
#include "core/FdIO.h"

#include <algorithm>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace tandrel {

namespace {

constexpr std::array<std::uint8_t, 4> handshakeMagic{0x54, 0x44, 0x31, 0x0A}; // "TD1\n"
// The length prefix counts the bytes after it, not its own four.
constexpr std::size_t frameHeaderLength = 4;
// How much of a frame is sealed before it is written.
constexpr std::size_t sendSlice = 65'536;

ConnectionError unreachable() {
    return SyncCryptoError::unreachable();
}

} // namespace

std::string describe(const ConnectionError& error) {
    return std::visit(
        [](const auto& e) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, SyncCryptoError>)
                return e.description();
            else
                return e.description;
        },
        error);
}

SyncConnection::SyncConnection(int fd) : fd_(fd) {}

SyncConnection::~SyncConnection() {
    close();
}

// The deadline is a fixed moment, so all reads and writes made under it share the time left
// instead of each starting a new allowance.
void SyncConnection::setDeadline(std::optional<std::chrono::steady_clock::time_point> deadline) {
    deadline_ = deadline;
}

void SyncConnection::setSendTimeout(std::chrono::milliseconds limit) {
    // The kernel's own send time-out: a blocking send that moves nothing for this long fails.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit);
    // 1500 ms becomes 1 second plus 500 * 1000 = 500,000 microseconds.
    const timeval value{static_cast<time_t>(seconds.count()),
                        static_cast<suseconds_t>((limit - seconds).count() * 1000)};
    // The rest of a reply that fit the socket's buffer is the kernel's to deliver: bytes it
    // cannot hand over for as long reset the connection, and the read that waits for the next
    // request fails. A vanished peer that was idle is then noticed by keepalive within the same
    // time.
    const auto userTimeout = static_cast<unsigned>(limit.count());
    // Held across both calls, so close() cannot free the descriptor number for reuse between the
    // check and its use.
    std::lock_guard guard(fdLock_);
    if (!ownsFD_)
        return;
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value);
    ::setsockopt(fd_, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeout, sizeof userTimeout);
}

void SyncConnection::setFrameLimit(std::uint32_t limit) {
    frameLimit_ = std::min(limit, maxFrameLength);
}

// Ends traffic both ways but leaves the descriptor open: a thread blocked in a read wakes with a
// failure, and the number cannot pass to another file while that thread still uses it.
void SyncConnection::shutdown() {
    std::lock_guard guard(fdLock_);
    if (ownsFD_)
        ::shutdown(fd_, SHUT_RDWR);
}

void SyncConnection::close() {
    std::lock_guard guard(fdLock_);
    if (ownsFD_) {
        // Cleared so that the destructor, which also calls close(), does not close the number a
        // second time.
        ownsFD_ = false;
        ::close(fd_);
    }
}

bool SyncConnection::ownsFD() const {
    std::lock_guard guard(fdLock_);
    return ownsFD_;
}

// A closed connection, a passed deadline and a failed write all come back as the same unreachable
// error.
std::optional<ConnectionError> SyncConnection::writeAll(std::span<const std::uint8_t> bytes) {
    if (!ownsFD() || !fdio::writeAll(fd_, bytes, deadline_))
        return unreachable();
    return std::nullopt;
}

ConnectionResult<Bytes> SyncConnection::readExactly(std::size_t count) {
    if (count > 0 && !ownsFD())
        return unreachable();
    // Grows with what arrives, not with what was announced.
    if (auto bytes = fdio::readExactly<Bytes>(fd_, count, deadline_))
        return std::move(*bytes);
    return unreachable();
}

// Sends the payload as it stands, without sealing it; header and payload share one buffer so they
// leave in a single write.
std::optional<ConnectionError> SyncConnection::writeFrame(std::span<const std::uint8_t> payload) {
    Bytes frame(frameHeaderLength + payload.size());
    storeBigEndian32(frame.data(), static_cast<std::uint32_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), frame.begin() + frameHeaderLength);
    return writeAll(frame);
}

ConnectionResult<Bytes> SyncConnection::readFrame() {
    auto header = readExactly(frameHeaderLength);
    if (auto* error = std::get_if<ConnectionError>(&header))
        return std::move(*error);
    const std::uint32_t length = loadBigEndian32(std::get<Bytes>(header).data());
    // Checked before any payload is read, so an oversized announcement is refused on its four
    // header bytes alone.
    if (length == 0 || length > frameLimit_)
        return SyncCryptoError::badHandshake();
    return readExactly(length);
}

std::optional<ConnectionError> SyncConnection::deriveKey(std::span<const std::uint8_t> helloBytes,
                                                         const X25519KeyPair& own,
                                                         std::span<const std::uint8_t> extraInfo) {
    // Takes the 32 key bytes that follow the four of magic, so the caller must pass a complete
    // hello; both handshakes read helloLength bytes first.
    auto secret = own.sharedSecret(helloBytes.subspan<handshakeMagic.size(), 32>());
    if (auto* failure = std::get_if<CryptoFailure>(&secret))
        return std::move(*failure);
    auto& raw = std::get<std::array<std::uint8_t, 32>>(secret);
    auto key = deriveSessionKey(raw, extraInfo);
    // Wiped before the result is looked at, so the raw secret is cleared whether or not the
    // derivation succeeded.
    std::fill(raw.begin(), raw.end(), 0);
    if (auto* failure = std::get_if<CryptoFailure>(&key))
        return std::move(*failure);
    key_ = std::get<SessionKey>(std::move(key));
    return std::nullopt;
}

namespace {

// Four bytes of magic and then the 32-byte public key, the layout deriveKey() slices on the other
// side.
Bytes helloFor(const X25519KeyPair& keys) {
    Bytes hello(handshakeMagic.begin(), handshakeMagic.end());
    const auto publicKey = keys.publicKey();
    hello.insert(hello.end(), publicKey.begin(), publicKey.end());
    return hello;
}

// Does not check the length: the hello must hold at least the magic's four bytes.
bool startsWithMagic(const Bytes& hello) {
    return std::equal(handshakeMagic.begin(), handshakeMagic.end(), hello.begin());
}

} // namespace

std::optional<ConnectionError>
SyncConnection::acceptHandshake(std::span<const std::uint8_t> extraInfo,
                                const std::function<void()>& helloArrived) {
    auto clientHello = readExactly(helloLength);
    if (auto* error = std::get_if<ConnectionError>(&clientHello))
        return std::move(*error);
    const Bytes& hello = std::get<Bytes>(clientHello);
    if (!startsWithMagic(hello))
        return SyncCryptoError::badHandshake();
    // Runs only for a hello with the right magic, and before the reply is generated and written,
    // so the caller learns of it even if the reply then fails.
    if (helloArrived)
        helloArrived();
    auto keys = X25519KeyPair::generate();
    if (auto* failure = std::get_if<CryptoFailure>(&keys))
        return std::move(*failure);
    const auto& own = std::get<X25519KeyPair>(keys);
    if (auto error = writeAll(helloFor(own)))
        return error;
    return deriveKey(hello, own, extraInfo);
}

std::optional<ConnectionError>
SyncConnection::initiateHandshake(std::span<const std::uint8_t> extraInfo) {
    auto keys = X25519KeyPair::generate();
    if (auto* failure = std::get_if<CryptoFailure>(&keys))
        return std::move(*failure);
    const auto& own = std::get<X25519KeyPair>(keys);
    // This side writes first and the accepting side reads first; if both began by reading, each
    // would wait for the other.
    if (auto error = writeAll(helloFor(own)))
        return error;
    auto serverHello = readExactly(helloLength);
    if (auto* error = std::get_if<ConnectionError>(&serverHello))
        return std::move(*error);
    const Bytes& hello = std::get<Bytes>(serverHello);
    if (!startsWithMagic(hello))
        return SyncCryptoError::badHandshake();
    return deriveKey(hello, own, extraInfo);
}

std::optional<ConnectionError> SyncConnection::send(const SyncMessage& message) {
    if (!key_)
        return SyncCryptoError::badHandshake();
    auto encoded = encodeSyncMessage(message);
    if (auto* error = std::get_if<JsonCodingError>(&encoded))
        return std::move(*error);
    return sendEncoded({std::get<std::string>(encoded)});
}

// The pieces are sealed back to back and form one JSON text for the receiver, so a caller need not
// join them first.
std::optional<ConnectionError>
SyncConnection::sendEncoded(std::initializer_list<std::string_view> json) {
    if (!key_)
        return SyncCryptoError::badHandshake();
    std::size_t jsonLength = 0;
    for (const auto piece : json)
        jsonLength += piece.size();
    // Refused before anything is written, so the connection stays usable for a smaller message.
    if (!fitsInFrame(jsonLength))
        return JsonCodingError{"Message too large for one frame"};
    auto started = BoxSealer::start(*key_);
    if (auto* failure = std::get_if<CryptoFailure>(&started))
        return std::move(*failure);
    auto& sealer = std::get<BoxSealer>(started);

    // A message that fits in one slice leaves as one buffer, length, nonce, box and tag.
    Bytes slice(frameHeaderLength);
    slice.reserve(std::min(frameHeaderLength + minBoxLength + 1 + jsonLength, sendSlice));
    // The full length can be announced before sealing because sealed bytes are as many as plain
    // ones: 100 bytes of JSON give minBoxLength + 101, the extra one being the format version.
    storeBigEndian32(slice.data(), static_cast<std::uint32_t>(minBoxLength + 1 + jsonLength));
    slice.insert(slice.end(), sealer.nonce().begin(), sealer.nonce().end());
    const auto sealPiece =
        [&](std::span<const std::uint8_t> plain) -> std::optional<ConnectionError> {
        while (!plain.empty()) {
            // A full slice is written only once more plaintext is waiting, so the last one stays
            // in the buffer and leaves together with the tag.
            if (slice.size() >= sendSlice) {
                if (auto error = writeAll(slice))
                    return error;
                slice.clear();
            }
            // With 65,000 bytes already in the slice, the next part is at most 536 bytes, and the
            // rest goes round the loop again.
            const auto part = plain.first(std::min(plain.size(), sendSlice - slice.size()));
            const auto at = slice.size();
            slice.resize(at + part.size());
            // An error after an earlier slice has left means the peer holds part of a frame, so no
            // further message can follow on this connection.
            if (auto failure = sealer.seal(part, slice.data() + at))
                return std::move(*failure);
            plain = plain.subspan(part.size());
        }
        return std::nullopt;
    };
    // The version is sealed as the first plaintext byte, ahead of the JSON, which is where
    // receive() looks for it.
    if (auto error = sealPiece(std::span(&formatVersion, 1)))
        return error;
    for (const auto piece : json)
        if (auto error =
                sealPiece({reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()}))
            return error;
    // Must follow the last piece, since the tag authenticates everything sealed before it.
    auto tag = sealer.finish();
    if (auto* failure = std::get_if<CryptoFailure>(&tag))
        return std::move(*failure);
    const auto& tagBytes = std::get<std::array<std::uint8_t, tagLength>>(tag);
    slice.insert(slice.end(), tagBytes.begin(), tagBytes.end());
    return writeAll(slice);
}

ConnectionResult<SyncMessage> SyncConnection::receive() {
    if (!key_)
        return SyncCryptoError::badHandshake();
    auto frame = readFrame();
    if (auto* error = std::get_if<ConnectionError>(&frame))
        return std::move(*error);
    const Bytes& payload = std::get<Bytes>(frame);
    if (payload.size() < minBoxLength)
        return SyncCryptoError::shortBox();
    auto opened = openBox(*key_, payload);
    if (auto* failure = std::get_if<CryptoFailure>(&opened))
        return std::move(*failure);
    const Bytes& plain = std::get<Bytes>(opened);
    // The emptiness test comes first because a box may open to no bytes at all, and plain[0] would
    // then be out of range.
    if (plain.empty() || plain[0] != formatVersion)
        return SyncCryptoError::decode();
    auto decoded = decodeSyncMessage(
        std::string_view(reinterpret_cast<const char*>(plain.data()) + 1, plain.size() - 1));
    if (auto* error = std::get_if<JsonCodingError>(&decoded))
        return std::move(*error);
    return std::get<SyncMessage>(std::move(decoded));
}

} // namespace tandrel
