/* The key agreement and the sealed frames of a control session, with OpenSSL, for the session
 * benchmark's client and its reference server. Every handle the library must look up is looked
 * up once, in session_crypto_init(). */
#ifndef SESSION_CRYPTO_H
#define SESSION_CRYPTO_H

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* 4 bytes of magic and the 32 bytes of a raw X25519 public key. */
#define HELLO_LENGTH 36
#define NONCE_LENGTH 12
#define TAG_LENGTH 16
/* Limits what the length prefix counts, which is nonce, ciphertext and tag; the 4 bytes of the
   prefix come on top. */
#define MAX_FRAME 65536

static const unsigned char hello_magic[4] = {0x54, 0x44, 0x31, 0x0A};

/* These three are set once by session_crypto_init() and then reused for every session, so it has
   to run before make_hello, derive_key, send_sealed or receive_sealed. Being static in a header,
   they exist separately in each source file that includes it. */
static EVP_PKEY_CTX* keygen_ctx;
static EVP_KDF* hkdf;
static EVP_CIPHER* chacha;

static void die(const char* what) {
    fprintf(stderr, "%s\n", what);
    exit(1);
}

static void session_crypto_init(void) {
    keygen_ctx = EVP_PKEY_CTX_new_from_name(NULL, "X25519", NULL);
    if (!keygen_ctx || EVP_PKEY_keygen_init(keygen_ctx) <= 0)
        die("no X25519");
    hkdf = EVP_KDF_fetch(NULL, "HKDF", NULL);
    chacha = EVP_CIPHER_fetch(NULL, "ChaCha20-Poly1305", NULL);
    if (!hkdf || !chacha)
        die("no HKDF or ChaCha20-Poly1305");
}

/* Loops because a stream may deliver fewer bytes than asked: for a 36-byte hello, a first read of
   20 leaves 16 for the next. Returns -1 on an error or when the peer closes before `count` bytes
   have come, and `into` may then be partly filled. */
static int read_exactly(int fd, void* into, size_t count) {
    unsigned char* at = into;
    while (count > 0) {
        ssize_t got = read(fd, at, count);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return -1;
        at += got;
        count -= (size_t)got;
    }
    return 0;
}

static int write_all(int fd, const void* from, size_t count) {
    const unsigned char* at = from;
    while (count > 0) {
        ssize_t sent = write(fd, at, count);
        /* A signal that arrives before any byte was written is no failure; the same write is tried
           again. */
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return -1;
        at += sent;
        count -= (size_t)sent;
    }
    return 0;
}

/* A fresh key pair; its hello (magic and raw public key) into `hello`. */
static EVP_PKEY* make_hello(unsigned char hello[HELLO_LENGTH]) {
    EVP_PKEY* own = NULL;
    size_t length = 32;
    if (EVP_PKEY_keygen(keygen_ctx, &own) <= 0)
        die("keygen failed");
    memcpy(hello, hello_magic, 4);
    /* `length` goes in as the room available and comes back as the bytes written, hence the second
       check. */
    if (EVP_PKEY_get_raw_public_key(own, hello + 4, &length) <= 0 || length != 32)
        die("no public key");
    /* The caller owns the key pair and frees it once derive_key has used it. */
    return own;
}

/* The session key from the own key and the peer's hello; -1 when the hello is refused. */
static int derive_key(EVP_PKEY* own, const unsigned char peer_hello[HELLO_LENGTH],
                      unsigned char key[32]) {
    if (memcmp(peer_hello, hello_magic, 4) != 0)
        return -1;
    EVP_PKEY* peer = EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, NULL, peer_hello + 4, 32);
    /* A peer key that could not be loaded leaves `ctx` null, which makes `ok` false below. Both
       free calls accept null, so success and failure share one clean-up path. */
    EVP_PKEY_CTX* ctx = peer ? EVP_PKEY_CTX_new(own, NULL) : NULL;
    unsigned char secret[32];
    size_t length = sizeof secret;
    int ok = ctx && EVP_PKEY_derive_init(ctx) > 0 && EVP_PKEY_derive_set_peer(ctx, peer) > 0 &&
             EVP_PKEY_derive(ctx, secret, &length) > 0 && length == 32;
    EVP_PKEY_CTX_free(ctx);
    EVP_PKEY_free(peer);
    if (!ok)
        return -1;
    /* Both ends must use these same bytes or their keys differ. The lengths 13 and 7 leave out the
       terminating NUL, while 0 for the digest name lets OpenSSL measure it. They are arrays
       because the constructors take pointers to non-const data. */
    char digest[] = "SHA256", salt[] = "tandrel-sync1", info[] = "td1-key";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, secret, sizeof secret),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, salt, 13),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, info, 7),
        OSSL_PARAM_construct_end(),
    };
    EVP_KDF_CTX* kdf = EVP_KDF_CTX_new(hkdf);
    ok = kdf && EVP_KDF_derive(kdf, key, 32, params) > 0;
    EVP_KDF_CTX_free(kdf);
    return ok ? 0 : -1;
}

/* One frame: length, nonce, ciphertext of 0x01 and `json`, tag; written in one call. */
static int send_sealed(int fd, const unsigned char key[32], const char* json) {
    unsigned char frame[4 + MAX_FRAME];
    const size_t plain_length = 1 + strlen(json);
    /* For the 14 characters of {"t":"authOk"}, plain_length is 15 and box is 12 + 15 + 16 = 43, so
       47 bytes go out with the prefix. The limit on box also keeps the text within `plain`. */
    const size_t box = NONCE_LENGTH + plain_length + TAG_LENGTH;
    if (box > MAX_FRAME)
        return -1;
    /* Most significant byte first, as receive_sealed reads it: 43 is sent as 00 00 00 2B. */
    frame[0] = (unsigned char)(box >> 24);
    frame[1] = (unsigned char)(box >> 16);
    frame[2] = (unsigned char)(box >> 8);
    frame[3] = (unsigned char)box;
    unsigned char* nonce = frame + 4;
    unsigned char* cipher = nonce + NONCE_LENGTH;
    unsigned char plain[MAX_FRAME];
    plain[0] = 0x01;
    memcpy(plain + 1, json, plain_length - 1);
    /* Both directions share one key, so each frame needs a nonce of its own; a repeated one would
       break the cipher's secrecy and its authentication. */
    if (RAND_bytes(nonce, NONCE_LENGTH) != 1)
        return -1;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0, final = 0;
    /* The ciphertext is as long as the plaintext, which puts the tag at cipher + plain_length. The
       tag can be fetched only after the final call has completed it. */
    int ok =
        ctx && EVP_EncryptInit_ex2(ctx, chacha, key, nonce, NULL) == 1 &&
        EVP_EncryptUpdate(ctx, cipher, &written, plain, (int)plain_length) == 1 &&
        EVP_EncryptFinal_ex(ctx, cipher + written, &final) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_GET_TAG, TAG_LENGTH, cipher + plain_length) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return -1;
    return write_all(fd, frame, 4 + box);
}

/* One frame opened into `plain` (without the version byte, NUL-terminated); its length or -1. */
static int receive_sealed(int fd, const unsigned char key[32], char* plain, size_t capacity) {
    unsigned char header[4];
    /* Static, so the buffer is shared by all calls and two threads must not receive at the same
       time. */
    static unsigned char box[MAX_FRAME];
    if (read_exactly(fd, header, 4) != 0)
        return -1;
    const size_t length = ((size_t)header[0] << 24) | ((size_t)header[1] << 16) |
                          ((size_t)header[2] << 8) | header[3];
    /* The length comes from the peer, so it is checked before anything is read into `box`. The
       smallest valid value is 29, a lone version byte. `capacity` must count that byte too; its
       place later serves the terminating NUL, so 256 allows 255 characters of text. */
    if (length < NONCE_LENGTH + TAG_LENGTH + 1 || length > MAX_FRAME ||
        length - NONCE_LENGTH - TAG_LENGTH > capacity || read_exactly(fd, box, length) != 0)
        return -1;
    const size_t cipher_length = length - NONCE_LENGTH - TAG_LENGTH;
    unsigned char* opened = (unsigned char*)plain;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0, final = 0;
    /* Decrypted bytes reach `plain` before the final call has verified the tag, so the caller must
       not use the buffer when -1 is returned. The tag has to be set before that final call. */
    int ok =
        ctx && EVP_DecryptInit_ex2(ctx, chacha, key, box, NULL) == 1 &&
        EVP_DecryptUpdate(ctx, opened, &written, box + NONCE_LENGTH, (int)cipher_length) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_AEAD_SET_TAG, TAG_LENGTH,
                            box + NONCE_LENGTH + cipher_length) == 1 &&
        EVP_DecryptFinal_ex(ctx, opened + written, &final) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok || cipher_length < 1 || opened[0] != 0x01)
        return -1;
    /* The ranges overlap, which memcpy does not allow. A frame of length 43 has 15 plaintext
       bytes: 14 move down by one, the NUL goes to plain[14] and 14 is returned. */
    memmove(plain, plain + 1, cipher_length - 1);
    plain[cipher_length - 1] = '\0';
    return (int)(cipher_length - 1);
}

#endif
