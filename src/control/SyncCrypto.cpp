/*
 * Does the key agreement and the sealing on top of OpenSSL's EVP interface. X25519KeyPair makes a
 * key and combines it with the peer's, deriveSessionKey() turns that shared secret into a session
 * key, and BoxSealer and openBox() work with the result. sealBox() is a BoxSealer run over a
 * single piece, so both give the same layout. OpenSSL objects made for one call sit in unique_ptrs
 * with the deleters defined here, so an early return frees them, while the fetched algorithms stay
 * for the life of the process.
 */
#include "control/SyncCrypto.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <algorithm>
#include <string_view>

namespace tandrel {

namespace {

// Built at run time from these constants; the companion app uses the same two values.
constexpr std::string_view hkdfSalt = "tandrel-sync1";
constexpr std::string_view hkdfInfoLabel = "td1-key";

struct PKeyCtxDeleter {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
struct KdfCtxDeleter {
    void operator()(EVP_KDF_CTX* ctx) const { EVP_KDF_CTX_free(ctx); }
};

// Adds the oldest error in the thread's OpenSSL queue to `what`, then empties the queue so that a
// later failure does not report a leftover. With an empty queue `what` stands alone.
CryptoFailure failure(const char* what) {
    std::string text = what;
    if (const unsigned long code = ERR_get_error(); code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += ": ";
        text += buffer;
    }
    ERR_clear_error();
    return {std::move(text)};
}

// OpenSSL's cipher calls take lengths as int, so n must not exceed INT_MAX.
int asInt(std::size_t n) {
    return static_cast<int>(n);
}

// The library looks algorithms up by name, under its lock, whenever it is given a name: each is
// looked up once for the process, and the key generator once for each thread.
EVP_KDF* hkdfAlgorithm() {
    // The result is kept even when the fetch fails, so a null stays null for the whole process and
    // callers must test for it.
    static EVP_KDF* const kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    return kdf;
}

EVP_CIPHER* chachaPoly() {
    static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "ChaCha20-Poly1305", nullptr);
    return cipher;
}

EVP_PKEY_CTX* x25519Generator() {
    // A context must not be used by two threads at once, hence one for each thread, freed when the
    // thread ends. If its setup fails, the null is kept and every later generate() on that thread
    // fails too.
    thread_local const std::unique_ptr<EVP_PKEY_CTX, PKeyCtxDeleter> ctx = [] {
        std::unique_ptr<EVP_PKEY_CTX, PKeyCtxDeleter> made(
            EVP_PKEY_CTX_new_from_name(nullptr, "X25519", nullptr));
        if (made && EVP_PKEY_keygen_init(made.get()) <= 0)
            made.reset();
        return made;
    }();
    return ctx.get();
}

} // namespace

SessionKey::~SessionKey() {
    // A plain memset just before the object goes could be optimised away; OPENSSL_cleanse is not.
    // The class has no move operations, so std::move copies a key, and each copy wipes itself when
    // destroyed.
    OPENSSL_cleanse(bytes.data(), bytes.size());
}

void PKeyDeleter::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}

std::variant<X25519KeyPair, CryptoFailure> X25519KeyPair::generate() {
    EVP_PKEY_CTX* generator = x25519Generator();
    EVP_PKEY* made = nullptr;
    // `made` has to start as null: OpenSSL then allocates a new key, which the PKey below takes
    // over. The generator itself is kept for the next call.
    if (!generator || EVP_PKEY_keygen(generator, &made) <= 0)
        return failure("X25519 key generation failed");
    PKey key(made);
    if (!key)
        return failure("X25519 key generation failed");
    return X25519KeyPair(std::move(key));
}

std::array<std::uint8_t, 32> X25519KeyPair::publicKey() const {
    std::array<std::uint8_t, 32> raw{};
    std::size_t length = raw.size();
    EVP_PKEY_get_raw_public_key(key_.get(), raw.data(), &length);
    return raw;
}

std::variant<std::array<std::uint8_t, 32>, CryptoFailure>
X25519KeyPair::sharedSecret(std::span<const std::uint8_t, 32> peerPublicKey) const {
    PKey peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, peerPublicKey.data(),
                                          peerPublicKey.size()));
    if (!peer)
        return failure("Peer public key refused");
    std::unique_ptr<EVP_PKEY_CTX, PKeyCtxDeleter> ctx(EVP_PKEY_CTX_new(key_.get(), nullptr));
    std::array<std::uint8_t, 32> secret{};
    std::size_t length = secret.size();
    // The order is fixed: initialise, set the peer, derive. `length` goes in as the room available
    // and comes back as the bytes written, and anything other than 32 is refused.
    if (!ctx || EVP_PKEY_derive_init(ctx.get()) <= 0 ||
        EVP_PKEY_derive_set_peer(ctx.get(), peer.get()) <= 0 ||
        EVP_PKEY_derive(ctx.get(), secret.data(), &length) <= 0 || length != secret.size())
        return failure("Key agreement failed");
    static constexpr std::array<std::uint8_t, 32> zeros{};
    // CRYPTO_memcmp takes the same time wherever the bytes differ, so the comparison tells nothing
    // about the secret. The failure is built directly because it is this test that refuses, not an
    // OpenSSL call.
    if (CRYPTO_memcmp(secret.data(), zeros.data(), zeros.size()) == 0)
        return CryptoFailure{"Key agreement gave an all-zero secret"};
    return secret;
}

std::variant<SessionKey, CryptoFailure> deriveSessionKey(std::span<const std::uint8_t> secret,
                                                         std::span<const std::uint8_t> extraInfo) {
    const std::string salt(hkdfSalt);
    std::string info(hkdfInfoLabel);
    // The extra info follows the label with no separator: "ab" gives "td1-keyab", and empty extra
    // info leaves the label alone.
    info.append(reinterpret_cast<const char*>(extraInfo.data()), extraInfo.size());

    EVP_KDF* kdf = hkdfAlgorithm();
    std::unique_ptr<EVP_KDF_CTX, KdfCtxDeleter> ctx(kdf ? EVP_KDF_CTX_new(kdf) : nullptr);
    if (!ctx)
        return failure("HKDF unavailable");
    char digest[] = "SHA256";
    // The parameters hold pointers, not copies, so digest, salt, info and secret must all live
    // until EVP_KDF_derive returns. The 0 after digest tells OpenSSL to measure the string itself.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY,
                                          const_cast<std::uint8_t*>(secret.data()), secret.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(salt.data()),
                                          salt.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, info.data(), info.size()),
        OSSL_PARAM_construct_end(),
    };
    SessionKey key;
    if (EVP_KDF_derive(ctx.get(), key.bytes.data(), key.bytes.size(), params) <= 0)
        return failure("HKDF failed");
    return key;
}

void CipherCtxDeleter::operator()(EVP_CIPHER_CTX* ctx) const {
    EVP_CIPHER_CTX_free(ctx);
}

// Draws a new nonce and binds it with the key into the cipher context, so one sealer serves one
// box. ChaCha20 gives the same key stream for a repeated key and nonce, which would expose how two
// plaintexts relate.
std::variant<BoxSealer, CryptoFailure> BoxSealer::start(const SessionKey& key) {
    BoxSealer sealer;
    if (RAND_bytes(sealer.nonce_.data(), asInt(nonceLength)) != 1)
        return failure("No random nonce");
    sealer.ctx_.reset(EVP_CIPHER_CTX_new());
    if (!sealer.ctx_ || !chachaPoly() ||
        EVP_EncryptInit_ex2(sealer.ctx_.get(), chachaPoly(), key.bytes.data(), sealer.nonce_.data(),
                            nullptr) != 1)
        return failure("Sealing failed");
    return sealer;
}

// Pieces must arrive in the order they are to be read, since the key stream and the tag run on
// from one call to the next. After finish() there is no context and the call fails.
std::optional<CryptoFailure> BoxSealer::seal(std::span<const std::uint8_t> plain,
                                             std::uint8_t* out) {
    int written = 0;
    // A stream cipher: every byte in gives one byte out at once.
    if (!ctx_ ||
        EVP_EncryptUpdate(ctx_.get(), out, &written, plain.data(), asInt(plain.size())) != 1 ||
        static_cast<std::size_t>(written) != plain.size())
        return failure("Sealing failed");
    return std::nullopt;
}

std::variant<std::array<std::uint8_t, tagLength>, CryptoFailure> BoxSealer::finish() {
    std::array<std::uint8_t, tagLength> tag{};
    std::uint8_t none[1];
    int final = 0;
    // The tag can be fetched only after the final step. A stream cipher has nothing left to write
    // there, so `none` is just a valid place to point at, and any output counts as failure.
    if (!ctx_ || EVP_EncryptFinal_ex(ctx_.get(), none, &final) != 1 || final != 0 ||
        EVP_CIPHER_CTX_ctrl(ctx_.get(), EVP_CTRL_AEAD_GET_TAG, asInt(tagLength), tag.data()) != 1)
        return failure("Sealing failed");
    // Dropping the context ends the sealer: a later seal() or finish() fails instead of adding to
    // a finished box.
    ctx_.reset();
    return tag;
}

std::variant<Bytes, CryptoFailure>
sealBox(const SessionKey& key, std::span<const std::uint8_t> plaintext, std::size_t prefix) {
    auto started = BoxSealer::start(key);
    if (auto* failed = std::get_if<CryptoFailure>(&started))
        return std::move(*failed);
    auto& sealer = std::get<BoxSealer>(started);
    // With a prefix of 4 and 10 bytes of plaintext this is 4 + 12 + 10 + 16 = 42 bytes: nonce at
    // 4, ciphertext at 16, tag at 26. The prefix stays zero for the caller to fill.
    Bytes out(prefix + nonceLength + plaintext.size() + tagLength);
    std::uint8_t* nonce = out.data() + prefix;
    std::copy(sealer.nonce().begin(), sealer.nonce().end(), nonce);
    std::uint8_t* cipher = nonce + nonceLength;
    if (auto failed = sealer.seal(plaintext, cipher))
        return std::move(*failed);
    auto tag = sealer.finish();
    if (auto* failed = std::get_if<CryptoFailure>(&tag))
        return std::move(*failed);
    const auto& bytes = std::get<std::array<std::uint8_t, tagLength>>(tag);
    std::copy(bytes.begin(), bytes.end(), cipher + plaintext.size());
    return out;
}

std::variant<Bytes, CryptoFailure> openBox(const SessionKey& key,
                                           std::span<const std::uint8_t> combined) {
    // Also keeps the unsigned subtraction for cipherLength from wrapping round.
    if (combined.size() < nonceLength + tagLength)
        return CryptoFailure{"Sealed box too short"};
    const std::uint8_t* nonce = combined.data();
    const std::uint8_t* cipher = nonce + nonceLength;
    // A box of 50 bytes has 22 of ciphertext, so its tag starts at offset 34.
    const std::size_t cipherLength = combined.size() - nonceLength - tagLength;
    Bytes plain(cipherLength);
    std::array<std::uint8_t, tagLength> tag{};
    std::copy_n(cipher + cipherLength, tagLength, tag.begin());
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
    int written = 0;
    int final = 0;
    // The expected tag must be set before the final step, which compares it. Until then `plain`
    // holds unverified bytes, and it is returned only when that step succeeds. A wrong key and an
    // altered byte give the same failure.
    if (!ctx || !chachaPoly() ||
        EVP_DecryptInit_ex2(ctx.get(), chachaPoly(), key.bytes.data(), nonce, nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &written, cipher, asInt(cipherLength)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, asInt(tagLength), tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + written, &final) != 1)
        return failure("Authentication failed");
    return plain;
}

} // namespace tandrel
