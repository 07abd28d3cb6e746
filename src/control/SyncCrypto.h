#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace tandrel {

using Bytes = std::vector<std::uint8_t>;

// A failure reported by the cryptography library: a refused key, a failed key agreement, a tag
// that does not verify.
struct CryptoFailure {
    std::string description;
    bool operator==(const CryptoFailure&) const = default;
};

// A 256-bit session key, wiped when it goes.
class SessionKey {
  public:
    SessionKey() = default;
    ~SessionKey();
    SessionKey(const SessionKey&) = default;
    SessionKey& operator=(const SessionKey&) = default;
    std::array<std::uint8_t, 32> bytes{};
};

struct PKeyDeleter {
    void operator()(EVP_PKEY* key) const;
};
using PKey = std::unique_ptr<EVP_PKEY, PKeyDeleter>;

// One fresh X25519 key pair per connection.
class X25519KeyPair {
  public:
    static std::variant<X25519KeyPair, CryptoFailure> generate();
    std::array<std::uint8_t, 32> publicKey() const;
    // The shared secret with a peer's raw public key; an all-zero secret (a low-order peer key)
    // is refused.
    std::variant<std::array<std::uint8_t, 32>, CryptoFailure>
    sharedSecret(std::span<const std::uint8_t, 32> peerPublicKey) const;

  private:
    explicit X25519KeyPair(PKey key) : key_(std::move(key)) {}
    PKey key_;
};

// HKDF-SHA256 over the shared secret with the protocol's salt and info label (+ extra info).
std::variant<SessionKey, CryptoFailure> deriveSessionKey(std::span<const std::uint8_t> secret,
                                                         std::span<const std::uint8_t> extraInfo);

// ChaCha20-Poly1305 with a fresh random 12-byte nonce; the combined form: nonce, ciphertext, tag.
// `prefix` bytes are reserved in front of the box (the frame header goes there).
std::variant<Bytes, CryptoFailure>
sealBox(const SessionKey& key, std::span<const std::uint8_t> plaintext, std::size_t prefix = 0);
// Opens a combined box of at least 28 bytes.
std::variant<Bytes, CryptoFailure> openBox(const SessionKey& key,
                                           std::span<const std::uint8_t> combined);

constexpr std::size_t nonceLength = 12;
constexpr std::size_t tagLength = 16;

struct CipherCtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const;
};

// Seals one box piece by piece, for a plaintext too large to copy or not in one buffer: the box
// is the nonce, the ciphertext of every piece in turn, then the tag, as sealBox writes it.
class BoxSealer {
  public:
    static std::variant<BoxSealer, CryptoFailure> start(const SessionKey& key);
    const std::array<std::uint8_t, nonceLength>& nonce() const { return nonce_; }
    // Writes the ciphertext of `plain` to `out`, which has room for as many bytes.
    std::optional<CryptoFailure> seal(std::span<const std::uint8_t> plain, std::uint8_t* out);
    std::variant<std::array<std::uint8_t, tagLength>, CryptoFailure> finish();

  private:
    BoxSealer() = default;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx_;
    std::array<std::uint8_t, nonceLength> nonce_{};
};

} // namespace tandrel
