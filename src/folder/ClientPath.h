#pragma once

#include <optional>
#include <string_view>

namespace tandrel {

// A path as a client sends it (already decoded), relative to the shared folder, without the "/"
// at either end; nothing when nothing remains or it holds a NUL, which no file name can. Only
// the folder's opener reads client paths, through this.
std::optional<std::string_view> trimmedRelativePath(std::string_view relativePath);

} // namespace tandrel
