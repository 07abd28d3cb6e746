#pragma once

#include "folder/SyncRemoteFile.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// The one writer of a listing, for every road that sends one: appends the JSON array of `files`
// to `out`, each entry an object with exactly "mtime", "name", "path" and "size", byte for byte
// as nlohmann::json::dump() writes it. A byte of a name or path that is not UTF-8 is written as
// U+FFFD, as dump() with error_handler_t::replace does, so that one odd name never costs the
// client the rest of the listing; listFolder leaves such names out anyway.
void appendRemoteFilesJson(std::string& out, const std::vector<SyncRemoteFile>& files);

// One entry of such an array, alone.
void appendRemoteFileJson(std::string& out, std::string_view path, std::string_view name,
                          std::int64_t size, std::int64_t mtime);

// The bytes the writer above puts between the quotes of `text`.
std::size_t jsonTextLength(std::string_view text);
// The bytes of one entry whose path and name take `pathText` and `nameText` bytes between their
// quotes, as the writer above writes it; a listing can be measured before it is written.
std::size_t remoteFileJsonLength(std::size_t pathText, std::size_t nameText, std::int64_t size,
                                 std::int64_t mtime);

// Nothing unless all four members are present with their types (size and mtime integers).
std::optional<SyncRemoteFile> remoteFileFromJson(const nlohmann::json& json);
// Nothing unless `json` is an array whose every entry decodes.
std::optional<std::vector<SyncRemoteFile>> remoteFilesFromJson(const nlohmann::json& json);

// A JSON integer that fits in 64 signed bits; nothing for fractions, text or anything else.
std::optional<std::int64_t> jsonInt64(const nlohmann::json& json);

} // namespace tandrel
