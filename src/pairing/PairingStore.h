#pragma once

#include "pairing/PairedClient.h"
#include "pairing/PairingTypes.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

class SettingsStore;

// Time and sleep, replaceable so tests need not wait out pauses and lockouts.
struct PairingHooks {
    std::function<std::chrono::steady_clock::time_point()> now = [] {
        return std::chrono::steady_clock::now();
    };
    std::function<void(std::chrono::milliseconds)> sleep;
};

// Decides who may use the shared folder: the server id, the pairing code, paired devices and
// their tokens, revocations and the wrong-code lockout. Thread-safe; its lock is never held while
// it sleeps, makes a token or writes the settings.
//
// Tokens are secrets, so only their SHA-256 digests are kept and stored; a token exists in the
// clear only in the reply to the device that paired.
class PairingStore {
  public:
    using Clock = std::chrono::steady_clock;
    using Hooks = PairingHooks;

    static constexpr int maxWrongCodes = 5;
    static constexpr std::chrono::seconds lockoutDuration{300};
    static constexpr std::chrono::milliseconds wrongCodePause{1000};
    // The longest device name kept, in characters: about what a row of the panel shows. A longer
    // name is shortened when the device pairs and when it is loaded, so that no name can crowd
    // out the list that holds it.
    static constexpr std::size_t maxNameCharacters = 64;
    static std::string shortenedName(std::string_view name);

    explicit PairingStore(std::shared_ptr<SettingsStore> settings, Hooks hooks = {});

    const std::string& serverId() const { return serverId_; }
    std::vector<PairedClient> clients() const;
    std::string pin() const;
    // Wrong codes so far, or the running lockout; nothing when neither.
    struct WrongCodes {
        std::int64_t attempts = 0;      // since the last right code, out of maxWrongCodes
        std::int64_t lockedSeconds = 0; // left of a running lockout, rounded up; 0 when none
        bool operator==(const WrongCodes&) const = default;
    };
    std::optional<WrongCodes> wrongCodes() const;
    // What the status line says of it.
    static std::string describe(const WrongCodes& wrongCodes);
    // describe() of wrongCodes().
    std::optional<std::string> rateLimitStatus() const;
    // When a running lockout ends, on the wall clock: what a person is told.
    std::optional<std::chrono::system_clock::time_point> lockedUntil() const;

    // May block the caller for one second after a wrong code. The token is given only once the
    // pairing is stored; when it cannot be, the device is not paired (notSaved).
    PairResult pair(const std::string& clientId, const std::string& name, const std::string& pin,
                    std::optional<ClientDeviceKind> kind);
    AuthOutcome auth(const std::string& clientId, const std::string& token) const;
    bool unpair(const std::string& clientId, const std::string& token);
    // The removal holds at once, stored or not; the result is why it is not stored yet, and
    // then the next write or saveNow() stores it.
    std::optional<std::string> removeClient(const std::string& clientId, bool markRevoked);
    // Why the latest changes are not stored, if they are not.
    std::optional<std::string> unsavedReason() const;
    // Writes changes that are not stored yet; why they still are not, if so.
    std::optional<std::string> saveNow();
    void regeneratePIN();

  private:
    struct Snapshot {
        std::vector<PairedClient> clients;
        std::map<std::string, std::string> digests;
        std::set<std::string> revoked;
    };
    std::optional<std::string> persist();
    std::optional<std::string> write(const Snapshot& snapshot);
    bool tokenMatches(const std::string& clientId, const std::string& token, bool* paired = nullptr,
                      bool* revoked = nullptr) const;

    const std::shared_ptr<SettingsStore> settings_;
    const Hooks hooks_;
    std::string serverId_;

    mutable std::mutex lock_;
    std::vector<PairedClient> clients_;
    std::map<std::string, std::string> tokenDigests_;
    std::string pin_;
    std::set<std::string> revokedIds_;
    std::int64_t failedAttempts_ = 0;
    std::optional<Clock::time_point> lockoutUntil_;
    // lockoutUntil_ on the wall clock, taken once so that it reads the same at every refresh.
    std::chrono::system_clock::time_point lockoutEndsAt_;
    std::uint64_t generation_ = 0; // bumped by every change of the persisted collections
    std::optional<std::string> unsavedReason_; // why the collections differ from the stored ones
};

// Secure-random helpers, also used by tests to check their forms.
std::string makeServerId();
std::string makePairingCode();
std::string makeToken();
std::string tokenDigest(const std::string& token);

} // namespace tandrel
