#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tandrel {

// Makes `folder` if it is missing and checks that it is a folder (not a link to one) owned by
// this user, then closes it to everyone else (0700). Another user who could make it first, as in
// a shared /tmp, would otherwise read or plant what the process keeps there. Nothing when the
// folder is fit to use, else why not.
std::optional<std::string> preparePrivateFolder(const std::filesystem::path& folder);

} // namespace tandrel
