#pragma once

#include <cstdint>

namespace tandrel::test {

// A control port whose next port (the HTTP port) is free too, found by binding port 0. Another
// process may take either before the caller binds them: whoever binds them later must be ready to
// pick another pair when a bind fails.
std::uint16_t freePortPair();

} // namespace tandrel::test
