// SyncConnection::receive on a socket pair after a real handshake whose key the harness knows, so
// inputs reach every layer: frame lengths, sealed boxes, the version byte and the JSON.
//
// Input: records of one operation byte, a two-byte little-endian length and that many bytes.
// Operation (mod 4): 0 raw bytes on the wire; 1 a frame sealing the bytes as the whole
// plaintext; 2 a frame sealing the version byte and the bytes; 3 like 2 with one byte of the box
// flipped.
#include "control/SyncConnection.h"
#include "control/SyncCrypto.h"
#include "core/ByteOrder.h"

#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

using namespace tandrel;

namespace {

const std::uint8_t magic[] = {0x54, 0x44, 0x31, 0x0A};

void put(Bytes& wire, std::span<const std::uint8_t> bytes) {
    wire.insert(wire.end(), bytes.begin(), bytes.end());
}

void putFrame(Bytes& wire, const Bytes& payload) {
    appendBigEndian32(wire, static_cast<std::uint32_t>(payload.size()));
    put(wire, payload);
}

// Runs the server side of the handshake against a client made here; the session key.
std::optional<SessionKey> handshake(SyncConnection& server, int clientFd) {
    auto keys = X25519KeyPair::generate();
    const auto* own = std::get_if<X25519KeyPair>(&keys);
    if (!own)
        return std::nullopt;
    Bytes hello(magic, magic + 4);
    const auto publicKey = own->publicKey();
    put(hello, publicKey);
    if (::send(clientFd, hello.data(), hello.size(), MSG_NOSIGNAL) != 36)
        return std::nullopt;
    if (server.acceptHandshake())
        return std::nullopt;
    std::uint8_t reply[36];
    if (::recv(clientFd, reply, sizeof reply, MSG_WAITALL) != 36)
        return std::nullopt;
    auto secret = own->sharedSecret(std::span<const std::uint8_t, 32>(reply + 4, 32));
    const auto* bytes = std::get_if<std::array<std::uint8_t, 32>>(&secret);
    if (!bytes)
        return std::nullopt;
    auto key = deriveSessionKey(*bytes, {});
    if (auto* k = std::get_if<SessionKey>(&key))
        return *k;
    return std::nullopt;
}

Bytes wireFrom(const SessionKey& key, const std::uint8_t* data, std::size_t size) {
    Bytes wire;
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::uint8_t op = data[at] % 4;
        std::size_t length = data[at + 1] | (std::size_t(data[at + 2]) << 8);
        at += 3;
        length = std::min(length, size - at);
        std::span<const std::uint8_t> bytes(data + at, length);
        at += length;
        if (op == 0) {
            put(wire, bytes);
            continue;
        }
        Bytes plaintext;
        if (op >= 2)
            plaintext.push_back(SyncConnection::formatVersion);
        put(plaintext, bytes);
        auto box = sealBox(key, plaintext);
        auto* sealed = std::get_if<Bytes>(&box);
        if (!sealed)
            std::abort();
        if (op == 3 && !sealed->empty())
            (*sealed)[length % sealed->size()] ^= 0x01;
        putFrame(wire, *sealed);
    }
    return wire;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        std::abort();
    int buffer = 4 << 20;
    ::setsockopt(pair[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof(buffer));
    ::setsockopt(pair[1], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof(buffer));
    const int client = pair[0];
    SyncConnection server(pair[1]);
    const auto key = handshake(server, client);
    if (!key)
        std::abort();

    // The wire stays within what the socket buffers hold, so the write never waits for a reader.
    Bytes wire = wireFrom(*key, data, size);
    wire.resize(std::min<std::size_t>(wire.size(), 100000));
    if (::send(client, wire.data(), wire.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(wire.size()))
        std::abort();
    ::shutdown(client, SHUT_WR);

    // Every frame is one message; the stream ends with a failure, never a hang.
    while (std::holds_alternative<SyncMessage>(server.receive())) {
    }
    ::close(client);
    return 0;
}
