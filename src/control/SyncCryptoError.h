#pragma once

#include <string>

namespace tandrel {

// The error vocabulary of the control protocol. rejected, authFailed, notPaired and revoked
// complete it for the client side; this side never raises them.
struct SyncCryptoError {
    enum class Kind {
        rejected,
        authFailed,
        shortBox,
        badHandshake,
        decode,
        notPaired,
        revoked,
        unreachable,
    };
    Kind kind;
    std::string text; // rejected and authFailed only

    static SyncCryptoError rejected(std::string t) { return {Kind::rejected, std::move(t)}; }
    static SyncCryptoError authFailed(std::string t) { return {Kind::authFailed, std::move(t)}; }
    static SyncCryptoError shortBox() { return {Kind::shortBox, {}}; }
    static SyncCryptoError badHandshake() { return {Kind::badHandshake, {}}; }
    static SyncCryptoError decode() { return {Kind::decode, {}}; }
    static SyncCryptoError notPaired() { return {Kind::notPaired, {}}; }
    static SyncCryptoError revoked() { return {Kind::revoked, {}}; }
    static SyncCryptoError unreachable() { return {Kind::unreachable, {}}; }

    std::string description() const;
    bool operator==(const SyncCryptoError&) const = default;
};

} // namespace tandrel
