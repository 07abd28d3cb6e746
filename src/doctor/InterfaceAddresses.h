#pragma once

#include <string>
#include <vector>

namespace tandrel {

// An address of an interface, with what the network check needs to know of its link.
struct InterfaceAddress {
    std::string interface;
    bool up = false;
    bool loopback = false;
    bool pointToPoint = false;
    // The link has carrier (IFF_LOWER_UP): a cable in, a Wi-Fi associated, a veth's peer up.
    bool carrier = true;
    // The kernel's link kind ("veth", "bridge", "wireguard", "tun", ...); empty for a device of
    // its own (an Ethernet or Wi-Fi card, ppp, the drivers of some VM products).
    std::string kind;
    // A bridge that holds a real link as a port (a card, a bond, a VLAN): the way a VM host's
    // own network usually runs, unlike a container bridge whose ports are veths and taps.
    bool bridgesRealLink = false;
    bool ipv6 = false;
    // An IPv6 link-local address (fe80::/10), which every IPv6 link has by itself.
    bool linkLocal = false;
};

// Every IPv4 and IPv6 address of this network namespace's interfaces (getifaddrs), each with its
// link's kind from a NETLINK_ROUTE dump.
std::vector<InterfaceAddress> interfaceAddresses();

} // namespace tandrel
