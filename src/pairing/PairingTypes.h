#pragma once

#include "pairing/ClientDeviceKind.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace tandrel {

enum class AuthOutcome { ok, revoked, fail };

// Why pairing failed; the description is sent to the device as the reason.
struct PairError {
    enum class Kind { rateLimited, wrongPIN, notSaved };
    Kind kind;
    std::int64_t seconds = 0; // rateLimited only

    static PairError rateLimited(std::int64_t s) { return {Kind::rateLimited, s}; }
    static PairError wrongPIN() { return {Kind::wrongPIN, 0}; }
    // The settings could not be written, so the device is not paired.
    static PairError notSaved() { return {Kind::notSaved, 0}; }
    std::string description() const;
    bool operator==(const PairError&) const = default;
};

// Either the new token or why pairing failed.
using PairResult = std::variant<std::string, PairError>;

// How the control server reaches the pairing store; built by the host.
struct PairingGate {
    std::function<PairResult(const std::string& clientId, const std::string& clientName,
                             const std::string& pin, std::optional<ClientDeviceKind> kind)>
        pair;
    std::function<AuthOutcome(const std::string& clientId, const std::string& token)> auth;
    std::function<bool(const std::string& clientId, const std::string& token)> unpair;
};

} // namespace tandrel
