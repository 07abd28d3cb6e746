/*
 * Narrows a client's path to a view into the caller's own buffer, which must outlive the result.
 */
#include "folder/ClientPath.h"

namespace tandrel {

std::optional<std::string_view> trimmedRelativePath(std::string_view relativePath) {
    const auto first = relativePath.find_first_not_of('/');
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = relativePath.find_last_not_of('/');
    // "/a//b/" gives first 1, last 4, so "a//b": inner slashes stay.
    const std::string_view trimmed = relativePath.substr(first, last - first + 1);
    if (trimmed.find('\0') != std::string_view::npos)
        return std::nullopt;
    return trimmed;
}

} // namespace tandrel
