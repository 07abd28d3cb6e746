#pragma once

#include "core/UniqueFd.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace tandrel {

// Makes `folder` if it is missing and checks that it is a folder (not a link to one) owned by
// this user, then closes it to everyone else (0700). Another user who could make it first, as in
// a shared /tmp, would otherwise read or plant what the process keeps there. Nothing when the
// folder is fit to use, else why not.
std::optional<std::string> preparePrivateFolder(const std::filesystem::path& folder);

// Opens `folder` for keeping this user's files, making it (0700) if it is missing. A link is
// followed, as dotfile managers make them; what it reaches must be a folder owned by this user
// that no one else may write. A folder that exists keeps its mode. The descriptor, else why the
// folder is not fit: work through it, so that whatever the path names later, the folder used is
// the one checked.
std::variant<UniqueFd, std::string> openUserFolder(const std::filesystem::path& folder);

} // namespace tandrel
