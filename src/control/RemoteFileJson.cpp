/*
 * Converts file listing entries to JSON and back. Writing cannot refuse an entry, while reading
 * checks every member and returns nothing at the first mismatch, so a caller gets a complete
 * result or none. Both integers of an entry pass through one range check, and lists are built from
 * the single-entry functions.
 */
#include "control/RemoteFileJson.h"

#include <limits>

namespace tandrel {

nlohmann::json remoteFileToJson(const SyncRemoteFile& file) {
    return {{"path", file.path}, {"name", file.name}, {"size", file.size}, {"mtime", file.mtime}};
}

nlohmann::json remoteFilesToJson(const std::vector<SyncRemoteFile>& files) {
    auto array = nlohmann::json::array();
    // json has no reserve of its own, so this reaches the vector inside it.
    array.get_ref<nlohmann::json::array_t&>().reserve(files.size());
    for (const auto& file : files)
        array.push_back(remoteFileToJson(file));
    return array;
}

std::optional<std::int64_t> jsonInt64(const nlohmann::json& json) {
    // Has to come before the test below, since is_number_integer() is true for unsigned values
    // too.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        // 9223372036854775808 is one past the maximum and is refused here; the cast would make it
        // negative.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (json.is_number_integer())
        return json.get<std::int64_t>();
    return std::nullopt;
}

// Members beyond the four are ignored.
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
        // One bad entry drops the whole list, so no caller mistakes a partial listing for a full
        // one.
        if (!file)
            return std::nullopt;
        files.push_back(std::move(*file));
    }
    return files;
}

} // namespace tandrel
