#pragma once

#include "pairing/ClientDeviceKind.h"

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace tandrel {

struct PairedClient {
    std::string clientId;
    std::string name;
    std::chrono::system_clock::time_point createdAt;
    std::optional<ClientDeviceKind> kind;

    bool operator==(const PairedClient&) const = default;
};

// "createdAt" is stored as seconds (with fraction) since 2001-01-01 00:00:00 UTC.
double secondsSinceReferenceDate(std::chrono::system_clock::time_point t);
std::chrono::system_clock::time_point fromReferenceDate(double seconds);

nlohmann::json toJson(const PairedClient& client);
// Nothing when a member is missing or of the wrong type, or "kind" is not a known raw value.
std::optional<PairedClient> pairedClientFromJson(const nlohmann::json& object);

} // namespace tandrel
