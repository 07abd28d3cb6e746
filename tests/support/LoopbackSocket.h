#pragma once

#include <cstdint>

namespace tandrel::test {

// A TCP connection to `port` on 127.0.0.1 from the loopback address `source` (any of 127.0.0.0/8,
// so that one test can stand for several hosts), or, when `source` is "::1", to [::1] from it; -1
// when it could not connect. The caller owns the descriptor.
int connectFrom(std::uint16_t port, const char* source = "127.0.0.1");

// Whether this machine has an IPv6 loopback address to connect to.
bool hasIPv6Loopback();

} // namespace tandrel::test
