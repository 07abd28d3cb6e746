/*
 * Writes a paired client as a JSON object and reads it back, refusing the object as a whole when a
 * member does not fit. Dates pass through the two conversion functions, which must stay exact
 * opposites.
 */
#include "pairing/PairedClient.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tandrel {

namespace {
constexpr double referenceDateUnix = 978307200.0; // 2001-01-01T00:00:00Z
// With the offset above added, the furthest date is 8,978,307,200 seconds from 1970, below the
// roughly 9.22e9 that 64 bits of nanoseconds can hold.
constexpr double maxReferenceSeconds = 8e9;       // about 253 years
} // namespace

double secondsSinceReferenceDate(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    return duration<double>(t.time_since_epoch()).count() - referenceDateUnix;
}

std::chrono::system_clock::time_point fromReferenceDate(double seconds) {
    using namespace std::chrono;
    // A double near today's 1.7e9 seconds resolves about a quarter of a microsecond, so a time
    // read back can differ slightly from the one stored.
    return system_clock::time_point(
        duration_cast<system_clock::duration>(duration<double>(seconds + referenceDateUnix)));
}

nlohmann::json toJson(const PairedClient& client) {
    nlohmann::json j{{"clientId", client.clientId},
                     {"name", client.name},
                     {"createdAt", secondsSinceReferenceDate(client.createdAt)}};
    // A missing kind is left out rather than written as null; the reader takes both as no kind.
    if (client.kind)
        j["kind"] = std::string(rawValue(*client.kind));
    return j;
}

std::optional<PairedClient> pairedClientFromJson(const nlohmann::json& j) {
    if (!j.is_object())
        return std::nullopt;
    auto id = j.find("clientId");
    auto name = j.find("name");
    auto created = j.find("createdAt");
    if (id == j.end() || !id->is_string() || name == j.end() || !name->is_string() ||
        created == j.end() || !created->is_number())
        return std::nullopt;
    const double seconds = created->get<double>();
    // The clock counts nanoseconds in 64 bits, about 292 years either side of 1970: a date
    // beyond that would overflow the conversion.
    if (!std::isfinite(seconds) || std::fabs(seconds) > maxReferenceSeconds)
        return std::nullopt;
    PairedClient client{id->get<std::string>(), name->get<std::string>(),
                        fromReferenceDate(seconds), std::nullopt};
    if (auto kind = j.find("kind"); kind != j.end() && !kind->is_null()) {
        if (!kind->is_string())
            return std::nullopt;
        client.kind = clientDeviceKindFromRaw(kind->get<std::string>());
        if (!client.kind)
            return std::nullopt;
    }
    return client;
}

} // namespace tandrel
