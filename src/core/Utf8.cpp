/*
 * Checks UTF-8 and shortens it with utf8proc, decoding one scalar value at a time. isValidUtf8
 * uses isAscii to skip that decoding for plain ASCII, while leadingCharacters also asks utf8proc
 * where grapheme clusters part.
 */
#include "core/Utf8.h"

#include <algorithm>
#include <utf8proc.h>

namespace tandrel {

bool isAscii(std::string_view text) {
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

std::string_view leadingCharacters(std::string_view text, std::size_t maxCharacters) {
    auto bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    utf8proc_ssize_t at = 0;
    std::size_t lastBreak = 0; // where the character that `at` is in begins
    std::size_t count = 0;
    utf8proc_int32_t previous = -1;
    utf8proc_int32_t state = 0;
    while (at < size) {
        utf8proc_int32_t scalar = 0;
        const auto used = utf8proc_iterate(bytes + at, size - at, &scalar);
        if (used <= 0)
            break;
        if (previous < 0 || utf8proc_grapheme_break_stateful(previous, scalar, &state))
            lastBreak = static_cast<std::size_t>(at);
        // The limit is tested only after the next scalar value is decoded, so text of exactly
        // maxCharacters comes back whole. With a limit of 2, "ae" plus a combining accent is cut
        // to "a"; with a limit of 1, "e" plus the accent has lastBreak 0, so the cut falls after
        // "e".
        if (count == maxCharacters)
            return text.substr(0, lastBreak > 0 ? lastBreak : static_cast<std::size_t>(at));
        previous = scalar;
        at += used;
        ++count;
    }
    return text.substr(0, static_cast<std::size_t>(at));
}

} // namespace tandrel
