#pragma once

#include "folder/SyncRemoteFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tandrel {

// Types of the tunnel messages; the wire form is the case name.
enum class USBMsgType {
    usbList,
    usbListOk,
    usbGet,
    usbGetOk,
    usbGetDone,
    usbGetFail,
    usbRev,
    usbRevOk,
    usbError,
};

// One tunnel message. Members other than `t` are written only when present.
struct USBMessage {
    USBMsgType t = USBMsgType::usbList;
    std::optional<std::string> reason;
    std::optional<std::vector<SyncRemoteFile>> files;
    std::optional<std::string> path;
    std::optional<std::int64_t> offset;
    std::optional<std::int64_t> length;
    std::optional<std::uint64_t> revision;
    std::optional<bool> versionedGet;
    std::optional<std::string> sourceVersion;

    bool operator==(const USBMessage&) const = default;
};

// Compact JSON of one message.
std::string encodeUSBMessage(const USBMessage& message);
// The text of a message with a listing but for the listing's array; `files` is not read.
JsonAroundFiles encodeUSBMessageAroundFiles(const USBMessage& message);

// Why a payload is not a message.
struct USBDecodeError {
    std::string description;
};

// Strict: `t` must name a type, every present member must have its JSON type; null is absent;
// members with other names are ignored.
std::variant<USBMessage, USBDecodeError> decodeUSBMessage(std::string_view payload);

} // namespace tandrel
