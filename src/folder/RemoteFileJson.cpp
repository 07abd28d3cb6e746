#include "folder/RemoteFileJson.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tandrel {

namespace {

void appendInteger(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Printable ASCII other than the quote and the backslash stands in JSON text as it is; anything
// else goes through nlohmann's escaper.
void appendString(std::string& out, const std::string& value) {
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (!plain) {
        out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += value;
    out += '"';
}

} // namespace

void appendRemoteFilesJson(std::string& out, const std::vector<SyncRemoteFile>& files) {
    // A listing can hold a hundred thousand entries: building a JSON tree of them first would
    // cost more than walking the folder.
    std::size_t textBytes = 0;
    for (const auto& file : files)
        textBytes += file.path.size() + file.name.size();
    out.reserve(out.size() + textBytes + files.size() * 64 + 2);

    out += '[';
    for (std::size_t i = 0; i < files.size(); ++i) {
        const SyncRemoteFile& file = files[i];
        out += i ? ",{\"mtime\":" : "{\"mtime\":";
        appendInteger(out, file.mtime);
        out += ",\"name\":";
        appendString(out, file.name);
        out += ",\"path\":";
        appendString(out, file.path);
        out += ",\"size\":";
        appendInteger(out, file.size);
        out += '}';
    }
    out += ']';
}

std::optional<std::int64_t> jsonInt64(const nlohmann::json& json) {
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
        auto file = remoteFileFromJson(entry);
        if (!file)
            return std::nullopt;
        files.push_back(std::move(*file));
    }
    return files;
}

} // namespace tandrel
