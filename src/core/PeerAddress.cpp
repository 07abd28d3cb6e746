/*
 * Formats a socket address through inet_ntop, either whole for display or reduced to a source key.
 * IPv4 and IPv4-mapped peers take the same path in both, so their key equals their text.
 */
#include "core/PeerAddress.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>

namespace tandrel {

std::string peerAddressText(const sockaddr_storage& peer) {
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET6) {
        const auto& address = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&address))
            ::inet_ntop(AF_INET, &address.s6_addr[12], text, sizeof text);
        else
            ::inet_ntop(AF_INET6, &address, text, sizeof text);
    } else if (peer.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text,
                    sizeof text);
    }
    return *text ? text : "an unknown address";
}

std::string peerSourceKey(const sockaddr_storage& peer) {
    const auto& address = reinterpret_cast<const sockaddr_in6&>(peer);
    if (peer.ss_family != AF_INET6 || IN6_IS_ADDR_V4MAPPED(&address.sin6_addr))
        return peerAddressText(peer);
    in6_addr prefix = address.sin6_addr;
    // Zeroes the low 64 bits, so 2001:db8:1:2::5 and 2001:db8:1:2::9 both become
    // "2001:db8:1:2::/64".
    std::fill(prefix.s6_addr + 8, prefix.s6_addr + 16, 0);
    char text[INET6_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET6, &prefix, text, sizeof text);
    std::string key = std::string(text) + "/64";
    // Link-local prefixes repeat on every link, so the scope id keeps them apart: fe80::1 on
    // interface 3 gives "fe80::/64%3".
    if (IN6_IS_ADDR_LINKLOCAL(&address.sin6_addr))
        key += "%" + std::to_string(address.sin6_scope_id);
    return key;
}

} // namespace tandrel
