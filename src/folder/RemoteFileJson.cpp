/*
 * Writes folder listings as JSON text directly, measures that text without keeping it, and reads
 * listings back from parsed JSON. Writing and measuring share the key constants, the plain-text
 * test and the escaper, but each adds up the entry's parts itself, so a change of format has to be
 * made in both. Reading goes from array to entry to integer and gives up the whole result at the
 * first misfit.
 */
#include "folder/RemoteFileJson.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tandrel {

namespace {

void appendInteger(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and its error code is not read.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

std::size_t integerLength(std::int64_t value) {
    char digits[24];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr -
                                    digits);
}

// Printable ASCII other than the quote and the backslash stands in JSON text as it is.
bool plain(std::string_view value) {
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // 0x7E.
    return std::all_of(value.begin(), value.end(),
                       [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
}

// Anything but plain text goes through nlohmann's escaper.
std::string escaped(std::string_view value) {
    return nlohmann::json(std::string(value))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void appendString(std::string& out, std::string_view value) {
    if (!plain(value)) {
        out += escaped(value);
        return;
    }
    out += '"';
    out += value;
    out += '"';
}

// The keys go out in alphabetical order, as nlohmann::json keeps an object's members; another
// order would break the match with dump().
constexpr std::string_view mtimeKey = "{\"mtime\":";
constexpr std::string_view nameKey = ",\"name\":";
constexpr std::string_view pathKey = ",\"path\":";
constexpr std::string_view sizeKey = ",\"size\":";

} // namespace

void appendRemoteFilesJson(std::string& out, const std::vector<SyncRemoteFile>& files) {
    // A listing can hold a hundred thousand entries: building a JSON tree of them first would
    // cost more than walking the folder.
    std::size_t textBytes = 0;
    for (const auto& file : files)
        textBytes += file.path.size() + file.name.size();
    // An estimate, not a bound: keys, quotes, brace and comma take 39 of the 64 bytes, leaving 25
    // for both numbers. Escapes may need more, and the string then grows.
    out.reserve(out.size() + textBytes + files.size() * 64 + 2);

    out += '[';
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i)
            out += ',';
        appendRemoteFileJson(out, files[i].path, files[i].name, files[i].size, files[i].mtime);
    }
    out += ']';
}

void appendRemoteFileJson(std::string& out, std::string_view path, std::string_view name,
                          std::int64_t size, std::int64_t mtime) {
    out += mtimeKey;
    appendInteger(out, mtime);
    out += nameKey;
    appendString(out, name);
    out += pathKey;
    appendString(out, path);
    out += sizeKey;
    appendInteger(out, size);
    out += '}';
}

std::size_t jsonTextLength(std::string_view text) {
    // The escaped form carries its own two quotes, which are not counted: a"b becomes "a\"b", 6
    // bytes, so 4.
    return plain(text) ? text.size() : escaped(text).size() - 2;
}

std::size_t remoteFileJsonLength(std::size_t pathText, std::size_t nameText, std::int64_t size,
                                 std::int64_t mtime) {
    // Each 2 is a pair of quotes, the 1 the closing brace. Path text 3, name text 1, size 5 and
    // mtime 10 give 9+2+8+1+2+8+3+2+8+1+1 = 45; the array's commas and brackets are the caller's
    // to add.
    return mtimeKey.size() + integerLength(mtime) + nameKey.size() + nameText + 2 + pathKey.size() +
           pathText + 2 + sizeKey.size() + integerLength(size) + 1;
}

std::optional<std::int64_t> jsonInt64(const nlohmann::json& json) {
    // Must come first: is_number_integer() is true for unsigned values too, and
    // 9223372036854775808 would then turn negative instead of being refused.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (json.is_number_integer())
        return json.get<std::int64_t>();
    return std::nullopt;
}

std::optional<SyncRemoteFile> remoteFileFromJson(const nlohmann::json& json) {
    if (!json.is_object())
        return std::nullopt;
    const auto path = json.find("path");
    const auto name = json.find("name");
    const auto size = json.find("size");
    const auto mtime = json.find("mtime");
    if (path == json.end() || name == json.end() || size == json.end() || mtime == json.end())
        return std::nullopt;
    if (!path->is_string() || !name->is_string())
        return std::nullopt;
    const auto sizeValue = jsonInt64(*size);
    const auto mtimeValue = jsonInt64(*mtime);
    if (!sizeValue || !mtimeValue)
        return std::nullopt;
    return SyncRemoteFile{path->get<std::string>(), name->get<std::string>(), *sizeValue,
                          *mtimeValue};
}

std::optional<std::vector<SyncRemoteFile>> remoteFilesFromJson(const nlohmann::json& json) {
    if (!json.is_array())
        return std::nullopt;
    std::vector<SyncRemoteFile> files;
    files.reserve(json.size());
    for (const auto& entry : json) {
        // One bad entry discards those already decoded; an empty array still gives an empty list,
        // not nothing.
        auto file = remoteFileFromJson(entry);
        if (!file)
            return std::nullopt;
        files.push_back(std::move(*file));
    }
    return files;
}

} // namespace tandrel
