/*
 * Tests for plain ASCII first and decodes other text one code point at a time until its end or the
 * first malformed sequence.
 */
#include "core/Utf8.h"

#include <algorithm>
#include <utf8proc.h>

namespace tandrel {

bool isAscii(std::string_view text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass without the cast.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isValidUtf8(std::string_view text) {
    if (isAscii(text))
        return true;
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t scalar = 0;
        const auto used = utf8proc_iterate(bytes, left, &scalar);
        if (used <= 0)
            return false;
        bytes += used;
        left -= used;
    }
    return true;
}

} // namespace tandrel
