/*
 * Converts device kinds to and from their raw text through one table, and guesses a kind from the
 * device name when none is declared. The guess searches for the same raw texts, so a change to the
 * table alters both stored values and guesses.
 */
#include "pairing/ClientDeviceKind.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tandrel {

namespace {
constexpr std::array<std::pair<ClientDeviceKind, std::string_view>, 5> raws{{
    {ClientDeviceKind::iphone, "iphone"},
    {ClientDeviceKind::ipad, "ipad"},
    {ClientDeviceKind::ipod, "ipod"},
    {ClientDeviceKind::mac, "mac"},
    {ClientDeviceKind::unspecified, "unspecified"},
}};
} // namespace

std::string_view rawValue(ClientDeviceKind kind) {
    for (const auto& [k, raw] : raws)
        if (k == kind)
            return raw;
    return "unspecified";
}

// The match is exact and case-sensitive. The text "unspecified" gives a kind, while unknown text
// gives nothing.
std::optional<ClientDeviceKind> clientDeviceKindFromRaw(std::string_view raw) {
    for (const auto& [k, r] : raws)
        if (r == raw)
            return k;
    return std::nullopt;
}

ClientDeviceKind resolvedKind(std::optional<ClientDeviceKind> declared, const std::string& name) {
    if (declared && *declared != ClientDeviceKind::unspecified)
        return *declared;
    std::string lower = name;
    // std::tolower is undefined for negative values, so bytes above 127 must arrive as unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Order matters: "iPad (iPhone mirror)" is an iPad, "Mac's iPhone" an iPhone.
    for (auto kind : {ClientDeviceKind::ipad, ClientDeviceKind::iphone, ClientDeviceKind::ipod,
                      ClientDeviceKind::mac})
        if (lower.find(rawValue(kind)) != std::string::npos)
            return kind;
    return ClientDeviceKind::unspecified;
}

} // namespace tandrel
