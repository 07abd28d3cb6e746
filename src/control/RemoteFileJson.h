#pragma once

#include "folder/SyncRemoteFile.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace tandrel {

// The JSON object of one listing entry, with exactly "path", "name", "size" and "mtime"; shared
// by the control and USB protocols.
nlohmann::json remoteFileToJson(const SyncRemoteFile& file);
nlohmann::json remoteFilesToJson(const std::vector<SyncRemoteFile>& files);

// Nothing unless all four members are present with their types (size and mtime integers).
std::optional<SyncRemoteFile> remoteFileFromJson(const nlohmann::json& json);
// Nothing unless `json` is an array whose every entry decodes.
std::optional<std::vector<SyncRemoteFile>> remoteFilesFromJson(const nlohmann::json& json);

// A JSON integer that fits in 64 signed bits; nothing for fractions, text or anything else.
std::optional<std::int64_t> jsonInt64(const nlohmann::json& json);

} // namespace tandrel
