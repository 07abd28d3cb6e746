/*
 * Turns control characters into printable escapes in one pass over the bytes and copies all other
 * bytes unchanged, malformed UTF-8 included.
 */
#include "core/PeerText.h"

#include <cstdio>

namespace tandrel {

std::string escapedPeerText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because on a signed char the bytes from 0x80 up would be negative and pass the
        // test for below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        char escape[8];
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else if (byte == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F in UTF-8: terminals may act on these as they do on ESC.
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          static_cast<unsigned>(static_cast<unsigned char>(text[++i])));
            out += escape;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

} // namespace tandrel
