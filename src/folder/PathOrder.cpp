#include "folder/PathOrder.h"

#include "core/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utf8proc.h>

namespace tandrel {

std::string nfcName(std::string_view name) {
    if (isAscii(name))
        return std::string(name);
    utf8proc_uint8_t* out = nullptr;
    const auto length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(name.data()),
                     static_cast<utf8proc_ssize_t>(name.size()), &out,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
    if (length < 0)
        return std::string(name);
    return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
}

bool entrySortsBefore(std::string_view a, bool aIsDirectory, std::string_view b,
                      bool bIsDirectory) {
    // As if each directory's name ended in '/': a name is never a prefix of another name
    // followed by '/', so the first byte that differs decides, or the shorter text comes first.
    const std::size_t common = std::min(a.size(), b.size());
    if (const int order = std::memcmp(a.data(), b.data(), common); order != 0)
        return order < 0;
    if (a.size() == b.size())
        return !aIsDirectory && bIsDirectory;
    if (a.size() < b.size())
        return !aIsDirectory || static_cast<unsigned char>(b[common]) > '/';
    return bIsDirectory && static_cast<unsigned char>(a[common]) < '/';
}

} // namespace tandrel
