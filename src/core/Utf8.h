#pragma once

#include <string_view>

namespace tandrel {

// Whether every byte is below 0x80: such text is UTF-8, is its own NFC form, and case-maps byte
// by byte, so callers take a short way for it.
bool isAscii(std::string_view text);

// Whether `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

} // namespace tandrel
