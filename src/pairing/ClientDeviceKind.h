#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandrel {

// The kind of device a client says it is. Travels and is stored as its raw text.
enum class ClientDeviceKind { iphone, ipad, ipod, mac, unspecified };

std::string_view rawValue(ClientDeviceKind kind);
std::optional<ClientDeviceKind> clientDeviceKindFromRaw(std::string_view raw);

// A declared kind other than unspecified wins; otherwise the name is searched, case-insensitively,
// for "ipad", "iphone", "ipod", "mac" in that order.
ClientDeviceKind resolvedKind(std::optional<ClientDeviceKind> declared, const std::string& name);

} // namespace tandrel
