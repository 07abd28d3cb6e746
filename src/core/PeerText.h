#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// Text that came from a peer (a device name, a client id, a request path), made safe to show on
// one line of a log or a terminal: control characters become escapes ("\n", "\t", "\x1b",
// "\u009b" for the C1 controls), everything else stays as it is. Backslashes are left alone, so
// escaping text twice changes nothing more. Only what is shown is escaped, never what is stored
// or sent.
std::string escapedPeerText(std::string_view text);

} // namespace tandrel
