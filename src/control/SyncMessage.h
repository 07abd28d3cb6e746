#pragma once

#include "folder/SyncRemoteFile.h"
#include "pairing/ClientDeviceKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tandrel {

// The type tag of a control message; travels as its raw text, identical to the case name.
enum class SyncMsgType {
    pair,
    pairOk,
    pairFail,
    auth,
    authOk,
    authFail,
    unpair,
    unpairOk,
    revoked,
    list,
    listOk,
    error,
};

std::string_view rawValue(SyncMsgType type);
std::optional<SyncMsgType> syncMsgTypeFromRaw(std::string_view raw);

// One request or reply of the control protocol. Absent members are left out of the JSON.
struct SyncMessage {
    SyncMsgType t = SyncMsgType::error;
    std::optional<std::string> pin;
    std::optional<std::string> clientId;
    std::optional<std::string> clientName;
    std::optional<ClientDeviceKind> clientKind;
    std::optional<std::string> token;
    std::optional<std::string> serverId;
    std::optional<std::string> serverName;
    std::optional<std::string> reason;
    std::optional<std::vector<SyncRemoteFile>> files;
    std::optional<std::uint64_t> revision;

    bool operator==(const SyncMessage&) const = default;
};

// Why a message could not be encoded or decoded.
struct JsonCodingError {
    std::string description;
    bool operator==(const JsonCodingError&) const = default;
};

// Compact UTF-8 JSON; fails only for text that is not UTF-8.
std::variant<std::string, JsonCodingError> encodeSyncMessage(const SyncMessage& message);

// The JSON of a message with a listing but for the listing's array; `files` is not read.
std::variant<JsonAroundFiles, JsonCodingError>
encodeSyncMessageAroundFiles(const SyncMessage& message);

// Strict: the whole message is rejected for an unknown "t" or "clientKind", a member of the wrong
// JSON type, a fraction or negative "revision", a fraction "size" or "mtime", or an incomplete
// "files" entry. Nulls read as absent; unknown members are ignored.
std::variant<SyncMessage, JsonCodingError> decodeSyncMessage(std::string_view json);

} // namespace tandrel
