#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tandrel {

// Why a service could not start, as the host needs it to tell the user: a port it could not bind
// (with the other account on this computer that listens on it, when the kernel's socket table
// names one), or any other failure in the system's own words.
struct StartFailure {
    std::string description; // English, for the journal and tandrelctl
    std::optional<std::uint16_t> portTaken;
    std::string account; // portTaken only; empty when no other account holds it
    bool operator==(const StartFailure&) const = default;
};

} // namespace tandrel
