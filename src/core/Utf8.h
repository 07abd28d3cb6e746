#pragma once

#include <cstddef>
#include <string_view>

namespace tandrel {

// Whether every byte is below 0x80: such text is UTF-8, is its own NFC form, and case-maps byte
// by byte, so callers take a short way for it.
bool isAscii(std::string_view text);

// Whether `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// The start of `text` up to `maxCharacters` Unicode scalar values, cut where a character (a
// grapheme cluster: a letter with its accents, an emoji sequence) ends, so that nothing is cut in
// two; a single character longer than the limit is cut between scalar values. Stops at the first
// byte that is not UTF-8.
std::string_view leadingCharacters(std::string_view text, std::size_t maxCharacters);

} // namespace tandrel
