/*
 * Converts a SyncMessage to JSON text and back. For writing, membersOf() collects the members that
 * are present, and a file listing is added as text between the two halves that
 * encodeSyncMessageAroundFiles() returns, so the listing never joins the JSON tree built here.
 * Reading checks the members in turn, stops at the first that does not fit and ignores names it
 * does not know. An absent member is left out when written, and null counts as absent when read.
 */
#include "control/SyncMessage.h"

#include "folder/RemoteFileJson.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace tandrel {

namespace {

using nlohmann::json;

// One table serves both directions, so a type without a row would be written with an empty name
// and refused when read back.
constexpr std::array<std::pair<SyncMsgType, std::string_view>, 12> typeNames{{
    {SyncMsgType::pair, "pair"},
    {SyncMsgType::pairOk, "pairOk"},
    {SyncMsgType::pairFail, "pairFail"},
    {SyncMsgType::auth, "auth"},
    {SyncMsgType::authOk, "authOk"},
    {SyncMsgType::authFail, "authFail"},
    {SyncMsgType::unpair, "unpair"},
    {SyncMsgType::unpairOk, "unpairOk"},
    {SyncMsgType::revoked, "revoked"},
    {SyncMsgType::list, "list"},
    {SyncMsgType::listOk, "listOk"},
    {SyncMsgType::error, "error"},
}};

void putText(json& object, const char* key, const std::optional<std::string>& value) {
    if (value)
        object[key] = *value;
}

// Reads an optional text member: absent or null is absent, text is taken, anything else fails.
bool readText(const json& object, const char* key, std::optional<std::string>& out) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return true;
    if (!it->is_string())
        return false;
    out = it->get<std::string>();
    return true;
}

JsonCodingError invalid(const std::string& what) {
    return {"Invalid sync message: " + what};
}

} // namespace

std::string_view rawValue(SyncMsgType type) {
    for (const auto& [value, name] : typeNames)
        if (value == type)
            return name;
    return {};
}

std::optional<SyncMsgType> syncMsgTypeFromRaw(std::string_view raw) {
    for (const auto& [value, name] : typeNames)
        if (name == raw)
            return value;
    return std::nullopt;
}

namespace {

// Every member but "files".
json membersOf(const SyncMessage& message) {
    // The double braces make an object with one member; single braces would make an array of two
    // strings.
    json object = {{"t", rawValue(message.t)}};
    putText(object, "pin", message.pin);
    putText(object, "clientId", message.clientId);
    putText(object, "clientName", message.clientName);
    if (message.clientKind)
        object["clientKind"] = rawValue(*message.clientKind);
    putText(object, "token", message.token);
    putText(object, "serverId", message.serverId);
    putText(object, "serverName", message.serverName);
    putText(object, "reason", message.reason);
    if (message.revision)
        object["revision"] = *message.revision;
    return object;
}

} // namespace

std::variant<JsonAroundFiles, JsonCodingError>
encodeSyncMessageAroundFiles(const SyncMessage& message) {
    // dump() throws on text that is not valid UTF-8, and the catch turns that into an error value.
    try {
        // The listing goes in the place dump() would give it among the members sorted by key.
        JsonAroundFiles around{"{", ""};
        // Kept in a named value because items() only refers to the object it walks.
        const json members = membersOf(message);
        for (const auto& member : members.items()) {
            const std::string text = json(member.key()).dump() + ':' + member.value().dump();
            // Members before the listing end with a comma and those after it begin with one, so
            // either side may be short. With clientId "a" and type listOk, the head becomes
            // {"clientId":"a","files": and the tail ,"t":"listOk"}.
            if (member.key() < "files")
                around.head += text + ',';
            else
                around.tail += ',' + text;
        }
        around.head += "\"files\":";
        around.tail += '}';
        return around;
    } catch (const json::exception& e) {
        return JsonCodingError{e.what()};
    }
}

std::variant<std::string, JsonCodingError> encodeSyncMessage(const SyncMessage& message) {
    // A listing that is present but empty still goes this way; only an absent one drops the
    // member.
    if (message.files) {
        auto around = encodeSyncMessageAroundFiles(message);
        if (auto* error = std::get_if<JsonCodingError>(&around))
            return std::move(*error);
        auto& [head, tail] = std::get<JsonAroundFiles>(around);
        // `head` refers into `around`, so the listing and the tail are appended in place and the
        // finished string is moved out without a copy.
        appendRemoteFilesJson(head, *message.files);
        head += tail;
        return std::move(head);
    }
    try {
        return membersOf(message).dump();
    } catch (const json::exception& e) {
        return JsonCodingError{e.what()};
    }
}

std::variant<SyncMessage, JsonCodingError> decodeSyncMessage(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object. Broken
    // syntax and a top-level array therefore get the same error.
    const json object = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!object.is_object())
        return invalid("not a JSON object");

    SyncMessage message;
    const auto t = object.find("t");
    if (t == object.end() || !t->is_string())
        return invalid("missing type");
    const auto type = syncMsgTypeFromRaw(t->get_ref<const std::string&>());
    if (!type)
        return invalid("unknown type");
    message.t = *type;

    if (!readText(object, "pin", message.pin) || !readText(object, "clientId", message.clientId) ||
        !readText(object, "clientName", message.clientName) ||
        !readText(object, "token", message.token) ||
        !readText(object, "serverId", message.serverId) ||
        !readText(object, "serverName", message.serverName) ||
        !readText(object, "reason", message.reason))
        return invalid("a text member has the wrong type");

    std::optional<std::string> kind;
    if (!readText(object, "clientKind", kind))
        return invalid("clientKind has the wrong type");
    if (kind) {
        // A name that maps to no known kind fails the whole message rather than being dropped, so
        // an empty clientKind after decoding means the sender gave none.
        message.clientKind = clientDeviceKindFromRaw(*kind);
        if (!message.clientKind)
            return invalid("unknown clientKind");
    }

    if (const auto files = object.find("files"); files != object.end() && !files->is_null()) {
        message.files = remoteFilesFromJson(*files);
        if (!message.files)
            return invalid("bad files");
    }

    if (const auto revision = object.find("revision");
        revision != object.end() && !revision->is_null()) {
        // The parser stores 5 as unsigned, -1 as signed and 5.0 as floating point, so only the
        // first passes. An integer too large for 64 bits is stored as floating point and refused
        // as well.
        if (!revision->is_number_unsigned())
            return invalid("revision is not an unsigned integer");
        message.revision = revision->get<std::uint64_t>();
    }
    return message;
}

} // namespace tandrel
