/*
 * Keeps the paired devices, their token digests, the revoked ids and the current pairing code in
 * memory behind one mutex, and mirrors the first three to the settings as JSON and a text list. A
 * successful pair() yields a random token whose digest auth() and unpair() later compare with the
 * digest of what the device presents. Changes to the stored collections are made under the lock
 * together with a bump of generation_; persist() then runs with the lock released and uses that
 * number to notice changes it has not written. The code, the wrong-code count and the lockout are
 * never stored, so a restart begins with a new code and no lockout.
 */
#include "pairing/PairingStore.h"

#include "core/SettingsStore.h"
#include "core/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sys/random.h>
#include <thread>

namespace tandrel {

namespace {

// The constructor reads these settings keys and write() stores the last three, so renaming one
// leaves the data saved under the old name unread.
constexpr const char* keyServerId = "serverId";
constexpr const char* keyClients = "pairedClients";
constexpr const char* keyTokens = "clientTokens";
constexpr const char* keyRevoked = "revokedClientIds";

void secureRandom(unsigned char* out, std::size_t size) {
    if (RAND_bytes(out, static_cast<int>(size)) == 1)
        return;
    // OpenSSL's generator failed to seed; the kernel's blocking source cannot.
    std::size_t done = 0;
    // getrandom may return fewer bytes than asked or fail when interrupted by a signal; either way
    // the loop asks again for what is still missing.
    while (done < size) {
        const ssize_t n = ::getrandom(out + done, size - done, 0);
        if (n > 0)
            done += static_cast<std::size_t>(n);
    }
}

// Two digits per byte, high half first: 0x4F gives "4F" or "4f". Token digests are compared as
// text with stored ones, so their letter case must not change.
std::string hex(const unsigned char* data, std::size_t size, bool upper) {
    static const char* lowerDigits = "0123456789abcdef";
    static const char* upperDigits = "0123456789ABCDEF";
    const char* digits = upper ? upperDigits : lowerDigits;
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

// Rounding up keeps a running lockout from reading as 0, which means "none" in WrongCodes: 0.2 s
// left gives 1, 299.1 s gives 300.
std::int64_t secondsRoundedUp(PairingStore::Clock::duration d) {
    using namespace std::chrono;
    return static_cast<std::int64_t>(std::ceil(duration<double>(d).count()));
}

} // namespace

std::string makeServerId() {
    unsigned char b[16];
    secureRandom(b, sizeof b);
    // Bytes 6 and 8 begin the third and fourth groups of the text, so the third starts with 4 and
    // the fourth with 8, 9, A or B. The other 122 bits stay random.
    b[6] = (b[6] & 0x0F) | 0x40; // version 4
    b[8] = (b[8] & 0x3F) | 0x80; // RFC 4122 variant
    const std::string h = hex(b, sizeof b, true);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) +
           "-" + h.substr(20);
}

std::string makePairingCode() {
    // Rejection sampling keeps the draw uniform over 0..999999.
    constexpr std::uint32_t bound = 1000000;
    // The largest multiple of 1000000 that fits, 4294000000. Draws from there up to 4294967295 are
    // repeated; kept, they would make the codes 000000 to 967295 slightly likelier than the rest.
    constexpr std::uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
    std::uint32_t value;
    do {
        secureRandom(reinterpret_cast<unsigned char*>(&value), sizeof value);
    } while (value >= limit);
    char text[8];
    // Padded with zeros to six digits, so a draw of 4294 becomes "004294"; pair() compares the
    // code as text, zeros included.
    std::snprintf(text, sizeof text, "%06u", value % bound);
    return text;
}

std::string makeToken() {
    unsigned char b[32];
    secureRandom(b, sizeof b);
    // Base64 turns 32 bytes into 44 characters, the last one "=". EVP_EncodeBlock also writes a
    // closing zero byte, which lands on the string's own terminator.
    std::string out(44, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), b, sizeof b);
    return out;
}

std::string tokenDigest(const std::string& token) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(token.data()), token.size(), digest);
    return hex(digest, sizeof digest, false);
}

PairingStore::PairingStore(std::shared_ptr<SettingsStore> settings, Hooks hooks)
    : settings_(std::move(settings)), hooks_(std::move(hooks)) {
    // An empty stored id counts as none and is replaced.
    if (auto stored = settings_->text(keyServerId); stored && !stored->empty()) {
        serverId_ = *stored;
    } else {
        serverId_ = makeServerId();
        settings_->set(keyServerId, serverId_);
    }

    if (auto data = settings_->bytes(keyClients)) {
        // With exceptions turned off, malformed JSON gives a discarded value that is not an array,
        // so the store starts with no clients instead of throwing.
        auto parsed = nlohmann::json::parse(data->begin(), data->end(), nullptr, false);
        if (parsed.is_array()) {
            for (const auto& item : parsed) {
                auto client = pairedClientFromJson(item);
                if (!client) {
                    // One unreadable entry drops the whole list, including the entries already
                    // read. The token map below is treated the same way.
                    clients_.clear();
                    break;
                }
                client->name = shortenedName(client->name);
                clients_.push_back(std::move(*client));
            }
        }
    }
    if (auto data = settings_->bytes(keyTokens)) {
        auto parsed = nlohmann::json::parse(data->begin(), data->end(), nullptr, false);
        if (parsed.is_object()) {
            for (const auto& [id, digest] : parsed.items()) {
                if (!digest.is_string()) {
                    tokenDigests_.clear();
                    break;
                }
                tokenDigests_[id] = digest.get<std::string>();
            }
        }
    }
    if (auto revoked = settings_->textList(keyRevoked))
        revokedIds_.insert(revoked->begin(), revoked->end());
    pin_ = makePairingCode();
}

std::string PairingStore::shortenedName(std::string_view name) {
    return std::string(leadingCharacters(name, maxNameCharacters));
}

// Returns a copy, so the caller can walk the list while other threads pair or remove devices.
std::vector<PairedClient> PairingStore::clients() const {
    std::lock_guard guard(lock_);
    return clients_;
}

std::string PairingStore::pin() const {
    std::lock_guard guard(lock_);
    return pin_;
}

std::optional<PairingStore::WrongCodes> PairingStore::wrongCodes() const {
    std::lock_guard guard(lock_);
    if (lockoutUntil_) {
        // A lockout that has run out stays set until the next pair() or regeneratePIN(), so
        // readers compare it with the clock instead of only testing that it exists. While one
        // runs, attempts reads 0, because pair() resets the count when it locks.
        const auto remaining = *lockoutUntil_ - hooks_.now();
        if (remaining > Clock::duration::zero())
            return WrongCodes{failedAttempts_, secondsRoundedUp(remaining)};
    }
    if (failedAttempts_ < 1)
        return std::nullopt;
    return WrongCodes{failedAttempts_, 0};
}

// Two wrong codes read "Wrong code attempts: 2/5 (3 left)"; a running lockout takes precedence
// over the count.
std::string PairingStore::describe(const WrongCodes& wrongCodes) {
    if (wrongCodes.lockedSeconds > 0)
        return "Pairing locked " + std::to_string(wrongCodes.lockedSeconds) +
               "s after too many wrong codes";
    return "Wrong code attempts: " + std::to_string(wrongCodes.attempts) + "/" +
           std::to_string(maxWrongCodes) + " (" +
           std::to_string(maxWrongCodes - wrongCodes.attempts) + " left)";
}

std::optional<std::string> PairingStore::rateLimitStatus() const {
    const auto now = wrongCodes();
    return now ? std::optional<std::string>(describe(*now)) : std::nullopt;
}

// The steady clock decides whether the lockout still runs, so setting the system time neither
// shortens nor extends it; the wall-clock value is only reported.
std::optional<std::chrono::system_clock::time_point> PairingStore::lockedUntil() const {
    std::lock_guard guard(lock_);
    if (!lockoutUntil_ || *lockoutUntil_ <= hooks_.now())
        return std::nullopt;
    return lockoutEndsAt_;
}

PairResult PairingStore::pair(const std::string& clientId, const std::string& name,
                              const std::string& pin, std::optional<ClientDeviceKind> kind) {
    std::unique_lock guard(lock_);
    // Checked before the code, so even the right one is refused during a lockout, without the
    // pause and without counting as an attempt.
    if (lockoutUntil_) {
        const auto remaining = *lockoutUntil_ - hooks_.now();
        if (remaining > Clock::duration::zero())
            return PairError::rateLimited(secondsRoundedUp(remaining));
        lockoutUntil_.reset();
        failedAttempts_ = 0;
    }

    // CRYPTO_memcmp needs equal lengths, and its duration does not depend on where the first
    // difference is, so timing does not tell how many digits were right.
    const bool right =
        pin.size() == pin_.size() && CRYPTO_memcmp(pin.data(), pin_.data(), pin.size()) == 0;
    if (!right) {
        PairError result = PairError::wrongPIN();
        // The first four wrong codes return wrongPIN; the fifth starts the 300 s lockout, replaces
        // the code and returns rateLimited.
        if (++failedAttempts_ >= maxWrongCodes) {
            lockoutUntil_ = hooks_.now() + lockoutDuration;
            lockoutEndsAt_ = std::chrono::system_clock::now() + lockoutDuration;
            failedAttempts_ = 0;
            pin_ = makePairingCode();
            result = PairError::rateLimited(lockoutDuration.count());
        }
        // Released before the pause, so that other threads can use the store during that second.
        guard.unlock();
        if (hooks_.sleep)
            hooks_.sleep(wrongCodePause);
        else
            std::this_thread::sleep_for(wrongCodePause);
        return result;
    }

    failedAttempts_ = 0;
    lockoutUntil_.reset();
    guard.unlock();

    std::string token = makeToken();
    const std::string digest = tokenDigest(token);

    guard.lock();
    // What this pairing replaces, to put back when it cannot be stored.
    std::optional<PairedClient> previous;
    std::size_t previousPlace = 0;
    if (auto it = std::find_if(clients_.begin(), clients_.end(),
                               [&](const PairedClient& c) { return c.clientId == clientId; });
        it != clients_.end()) {
        previous = *it;
        previousPlace = static_cast<std::size_t>(it - clients_.begin());
    }
    std::optional<std::string> previousDigest;
    if (auto it = tokenDigests_.find(clientId); it != tokenDigests_.end())
        previousDigest = it->second;
    const bool wasRevoked = revokedIds_.contains(clientId);
    const bool wasUnsaved = unsavedReason_.has_value();
    const std::string previousPin = pin_;

    tokenDigests_[clientId] = digest;
    // Pairing a known id again replaces its entry and token, which ends the old token, and moves
    // the device to the end of the list.
    std::erase_if(clients_, [&](const PairedClient& c) { return c.clientId == clientId; });
    clients_.push_back({clientId, shortenedName(name), std::chrono::system_clock::now(), kind});
    revokedIds_.erase(clientId);
    pin_ = makePairingCode();
    const std::string newPin = pin_;
    // Must be bumped under the same lock as the change, or a persist() running in another thread
    // could take its older copy for the current state.
    ++generation_;
    guard.unlock();

    if (!persist())
        return token;

    // A device told it is paired would be a stranger after the next start; so it is not paired,
    // and the code it used stays valid for another try. A later change of the same id wins.
    guard.lock();
    // Every token is freshly random, so an equal digest means the entry is still the one this call
    // made. If the id was paired again or removed meanwhile, that later state is left alone.
    if (auto it = tokenDigests_.find(clientId); it != tokenDigests_.end() && it->second == digest) {
        std::erase_if(clients_, [&](const PairedClient& c) { return c.clientId == clientId; });
        // The list may have shrunk while the lock was released, so the old position is capped at
        // its end.
        if (previous)
            clients_.insert(clients_.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min(previousPlace, clients_.size())),
                            *previous);
        if (previousDigest)
            tokenDigests_[clientId] = *previousDigest;
        else
            tokenDigests_.erase(it);
        if (wasRevoked)
            revokedIds_.insert(clientId);
        // The failed persist() set the reason. With the old entry back, nothing of this pairing is
        // left to store, so the reason stays only if changes were already waiting before it.
        if (!wasUnsaved)
            unsavedReason_.reset();
        // The rollback is a change too: a persist() running in another thread may have copied the
        // withdrawn pairing and must write again.
        ++generation_;
    }
    // The old code returns only if the one set above is still current; a code made since by
    // another call is kept.
    if (pin_ == newPin)
        pin_ = previousPin;
    return PairError::notSaved();
}

// Copies what it needs under the lock and hashes after releasing it. Both flags are filled in even
// when the result is false, which auth() relies on to tell a revoked device from an unknown one.
bool PairingStore::tokenMatches(const std::string& clientId, const std::string& token,
                                bool* pairedOut, bool* revokedOut) const {
    bool paired = false;
    bool revoked = false;
    std::optional<std::string> stored;
    {
        std::lock_guard guard(lock_);
        paired = std::any_of(clients_.begin(), clients_.end(),
                             [&](const PairedClient& c) { return c.clientId == clientId; });
        revoked = revokedIds_.contains(clientId);
        if (auto it = tokenDigests_.find(clientId); it != tokenDigests_.end())
            stored = it->second;
    }
    if (pairedOut)
        *pairedOut = paired;
    if (revokedOut)
        *revokedOut = revoked;
    if (!paired || !stored)
        return false;
    const std::string presented = tokenDigest(token);
    return stored->size() == presented.size() &&
           CRYPTO_memcmp(stored->data(), presented.data(), presented.size()) == 0;
}

// Revocation is reported only when the token does not match. Pairing again takes the id off the
// revoked list, so a wrong token for such a device gives fail, not revoked.
AuthOutcome PairingStore::auth(const std::string& clientId, const std::string& token) const {
    bool revoked = false;
    if (tokenMatches(clientId, token, nullptr, &revoked))
        return AuthOutcome::ok;
    return revoked ? AuthOutcome::revoked : AuthOutcome::fail;
}

bool PairingStore::unpair(const std::string& clientId, const std::string& token) {
    if (!tokenMatches(clientId, token))
        return false;
    // Not marked as revoked, since the device left by itself; its next auth() gives fail.
    removeClient(clientId, false);
    return true;
}

// An unknown id is no error: the generation still moves and the settings are written, and with
// markRevoked the id joins the revoked list anyway.
std::optional<std::string> PairingStore::removeClient(const std::string& clientId,
                                                      bool markRevoked) {
    {
        std::lock_guard guard(lock_);
        std::erase_if(clients_, [&](const PairedClient& c) { return c.clientId == clientId; });
        tokenDigests_.erase(clientId);
        if (markRevoked)
            revokedIds_.insert(clientId);
        ++generation_;
    }
    return persist();
}

std::optional<std::string> PairingStore::unsavedReason() const {
    std::lock_guard guard(lock_);
    return unsavedReason_;
}

std::optional<std::string> PairingStore::saveNow() {
    if (!unsavedReason())
        return std::nullopt;
    return persist();
}

// Also ends a running lockout and clears the count. It leaves generation_ alone, as none of this
// is stored.
void PairingStore::regeneratePIN() {
    std::lock_guard guard(lock_);
    pin_ = makePairingCode();
    failedAttempts_ = 0;
    lockoutUntil_.reset();
}

// Call it without holding lock_, which it takes itself and which is not recursive. Example: a copy
// taken at generation 7 is being written when a removal makes it 8; the check finds 8, drops that
// write's result, even a failure, and goes round with a new copy.
std::optional<std::string> PairingStore::persist() {
    // Writes from two threads may reach the settings in either order. Whoever writes checks
    // afterwards that nothing changed since its copy was taken, and writes again if it did, so the
    // last write always carries the latest state.
    for (;;) {
        Snapshot snapshot;
        std::uint64_t generation;
        {
            std::lock_guard guard(lock_);
            snapshot = {clients_, tokenDigests_, revokedIds_};
            generation = generation_;
        }
        auto failure = write(snapshot);
        std::lock_guard guard(lock_);
        if (generation_ == generation) {
            unsavedReason_ = failure;
            return failure;
        }
    }
}

// Works only on the snapshot and settings_, so it needs no lock and a slow write does not hold up
// auth().
std::optional<std::string> PairingStore::write(const Snapshot& snapshot) {
    auto list = nlohmann::json::array();
    for (const auto& client : snapshot.clients)
        list.push_back(toJson(client));
    const std::string clientsText = list.dump();
    const std::string tokensText = nlohmann::json(snapshot.digests).dump();
    // One write for the three keys, so a crash never stores a client without its token.
    return settings_->set({
        {keyClients, Bytes(clientsText.begin(), clientsText.end())},
        {keyRevoked, std::vector<std::string>(snapshot.revoked.begin(), snapshot.revoked.end())},
        {keyTokens, Bytes(tokensText.begin(), tokensText.end())},
    });
}

} // namespace tandrel
