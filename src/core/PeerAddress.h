#pragma once

#include <string>
#include <sys/socket.h>

namespace tandrel {

// The peer's address as text; IPv4 peers of a dual-stack socket in their IPv4 form, so that they
// count and read exactly as on an IPv4 socket.
std::string peerAddressText(const sockaddr_storage& peer);

// What the caps per source count: an IPv4 address, or the /64 of an IPv6 one (per link for a
// link-local one), since a single host may hold any number of addresses of its prefix.
std::string peerSourceKey(const sockaddr_storage& peer);

} // namespace tandrel
