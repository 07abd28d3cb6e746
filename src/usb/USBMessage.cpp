/*
 * Translates between USBMessage and the JSON text of a frame's payload. Encoding collects the
 * small members in a JSON object and dumps it, while a listing is spliced in as text ahead of
 * them. Decoding parses the payload, finds the type first and then lets Reader fetch each member,
 * so one member of the wrong type refuses the whole message.
 */
#include "usb/USBMessage.h"

#include "folder/RemoteFileJson.h"

#include <array>
#include <nlohmann/json.hpp>

namespace tandrel {

namespace {

using nlohmann::json;

// Read in both directions, by typeName and typeNamed. A new message type needs an entry here and a
// larger array size; without one it is encoded with an empty name and refused on decoding.
constexpr std::array<std::pair<USBMsgType, std::string_view>, 9> typeNames{{
    {USBMsgType::usbList, "usbList"},
    {USBMsgType::usbListOk, "usbListOk"},
    {USBMsgType::usbGet, "usbGet"},
    {USBMsgType::usbGetOk, "usbGetOk"},
    {USBMsgType::usbGetDone, "usbGetDone"},
    {USBMsgType::usbGetFail, "usbGetFail"},
    {USBMsgType::usbRev, "usbRev"},
    {USBMsgType::usbRevOk, "usbRevOk"},
    {USBMsgType::usbError, "usbError"},
}};

std::string_view typeName(USBMsgType type) {
    for (const auto& [value, name] : typeNames)
        if (value == type)
            return name;
    return {};
}

std::optional<USBMsgType> typeNamed(std::string_view text) {
    for (const auto& [value, name] : typeNames)
        if (name == text)
            return value;
    return std::nullopt;
}

// Reading members: each helper returns false when the member is present with the wrong type.
struct Reader {
    // Borrowed: the parsed object must outlive the Reader and the pointers member() returns.
    const json& object;

    // Gives null both for a missing key and for a JSON null, which is how the helpers below come
    // to treat the two alike and leave `into` untouched.
    const json* member(const char* key) const {
        auto it = object.find(key);
        if (it == object.end() || it->is_null())
            return nullptr;
        return &*it;
    }

    bool text(const char* key, std::optional<std::string>& into) const {
        const json* value = member(key);
        if (!value)
            return true;
        if (!value->is_string())
            return false;
        into = value->get<std::string>();
        return true;
    }

    bool signedInteger(const char* key, std::optional<std::int64_t>& into) const {
        const json* value = member(key);
        if (!value)
            return true;
        // jsonInt64 decides which JSON numbers fit; an empty result fails the message.
        const auto integer = jsonInt64(*value);
        if (!integer)
            return false;
        into = integer;
        return true;
    }

    bool unsignedInteger(const char* key, std::optional<std::uint64_t>& into) const {
        const json* value = member(key);
        if (!value)
            return true;
        // The parser stores a non-negative integer as unsigned, so 7 passes while -7 and 7.0 are
        // refused.
        if (!value->is_number_unsigned())
            return false;
        into = value->get<std::uint64_t>();
        return true;
    }

    bool boolean(const char* key, std::optional<bool>& into) const {
        const json* value = member(key);
        if (!value)
            return true;
        if (!value->is_boolean())
            return false;
        into = value->get<bool>();
        return true;
    }
};

} // namespace

namespace {

// Every member but "files", as dump() writes them.
std::string membersText(const USBMessage& message) {
    json object{{"t", std::string(typeName(message.t))}};
    if (message.reason)
        object["reason"] = *message.reason;
    if (message.path)
        object["path"] = *message.path;
    if (message.offset)
        object["offset"] = *message.offset;
    if (message.length)
        object["length"] = *message.length;
    if (message.revision)
        object["revision"] = *message.revision;
    if (message.versionedGet)
        object["versionedGet"] = *message.versionedGet;
    if (message.sourceVersion)
        object["sourceVersion"] = *message.sourceVersion;
    // Text from the file system may hold bytes that are not UTF-8; replace them rather than fail
    // the whole reply.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace

std::string encodeUSBMessage(const USBMessage& message) {
    // Tests for presence, not for entries: an empty listing still takes the path below and is
    // written as an array.
    if (!message.files)
        return membersText(message);
    // A listing is written as text by the listing writer, not built as a tree of every entry.
    auto [out, tail] = encodeUSBMessageAroundFiles(message);
    appendRemoteFilesJson(out, *message.files);
    out += tail;
    return out;
}

// For a usbListOk with revision 4 the tail is ,"revision":4,"t":"usbListOk"} and the caller puts
// the array between the two parts. substr(1) drops the opening brace of the dumped object, since
// the first part already holds one.
JsonAroundFiles encodeUSBMessageAroundFiles(const USBMessage& message) {
    // "files" sorts first among the members dump() writes, and "t" always follows it.
    return {"{\"files\":", "," + membersText(message).substr(1)};
}

std::variant<USBMessage, USBDecodeError> decodeUSBMessage(std::string_view payload) {
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // tested next.
    json object = json::parse(payload.begin(), payload.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object())
        return USBDecodeError{"not a JSON object"};
    Reader reader{object};
    std::optional<std::string> typeText;
    // text() also succeeds when the member is absent, hence the second test.
    if (!reader.text("t", typeText) || !typeText)
        return USBDecodeError{"missing message type"};
    auto type = typeNamed(*typeText);
    if (!type)
        return USBDecodeError{"unknown message type " + *typeText};

    USBMessage message;
    message.t = *type;
    if (!reader.text("reason", message.reason) || !reader.text("path", message.path) ||
        !reader.signedInteger("offset", message.offset) ||
        !reader.signedInteger("length", message.length) ||
        !reader.unsignedInteger("revision", message.revision) ||
        !reader.boolean("versionedGet", message.versionedGet) ||
        !reader.text("sourceVersion", message.sourceVersion))
        return USBDecodeError{"member of the wrong type"};
    if (const json* files = reader.member("files")) {
        if (!files->is_array())
            return USBDecodeError{"files is not an array"};
        // An empty optional refuses the whole message, rather than handing on a listing reply
        // without its listing.
        message.files = remoteFilesFromJson(*files);
        if (!message.files)
            return USBDecodeError{"bad listing entry"};
    }
    return message;
}

} // namespace tandrel
