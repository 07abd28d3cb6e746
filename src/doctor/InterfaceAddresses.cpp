/*
 * Joins two kernel views into one list: getifaddrs gives the addresses with their flags, and a
 * netlink link dump gives each link's kind and master. The dump is read once per call into a map
 * by interface name, and each IPv4 or IPv6 address then looks up its link there. A bridge also
 * searches the whole map for its ports, since the kernel records membership on the port and not on
 * the bridge.
 */
#include "doctor/InterfaceAddresses.h"

#include "core/UniqueFd.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ifaddrs.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <map>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace tandrel {

namespace {

// IFF_LOWER_UP: the link has carrier. <net/if.h> leaves it out and <linux/if.h> clashes with it.
constexpr unsigned lowerUp = 1u << 16;

struct Link {
    int index = 0;
    std::string kind;
    int master = 0; // the bridge or bond it is a port of
};

// Kinds that carry a real network when a bridge holds them as a port.
bool isRealLinkKind(const std::string& kind) {
    // An empty kind is a device of its own, such as a network card, so it counts as real. A veth
    // or tun port does not.
    return kind.empty() || kind == "bond" || kind == "team" || kind == "vlan";
}

void readLinkAttributes(const ifinfomsg& info, std::size_t length, std::string& name, Link& link) {
    link.index = info.ifi_index;
    auto* attribute = reinterpret_cast<const rtattr*>(IFLA_RTA(&info));
    // Signed on purpose: RTA_NEXT subtracts the aligned length, which can exceed what remains
    // after the last attribute. A negative rest ends the loop, where an unsigned one would wrap.
    auto left = static_cast<int>(length);
    for (; RTA_OK(attribute, left); attribute = RTA_NEXT(attribute, left)) {
        const auto* data = static_cast<const char*>(RTA_DATA(attribute));
        const auto size = RTA_PAYLOAD(attribute);
        if (attribute->rta_type == IFLA_IFNAME)
            name.assign(data, strnlen(data, size));
        else if (attribute->rta_type == IFLA_MASTER && size >= sizeof(int))
            link.master = *reinterpret_cast<const int*>(data);
        else if (attribute->rta_type == IFLA_LINKINFO) {
            // The payload of IFLA_LINKINFO is itself a run of attributes, so it is walked the same
            // way within its own size.
            auto* inner = reinterpret_cast<const rtattr*>(data);
            auto innerLeft = static_cast<int>(size);
            for (; RTA_OK(inner, innerLeft); inner = RTA_NEXT(inner, innerLeft))
                if (inner->rta_type == IFLA_INFO_KIND) {
                    const auto* kind = static_cast<const char*>(RTA_DATA(inner));
                    // strnlen keeps the read inside the payload if the terminating NUL is absent.
                    link.kind.assign(kind, strnlen(kind, RTA_PAYLOAD(inner)));
                }
        }
    }
}

// Every link by name, from one RTM_GETLINK dump; empty when netlink cannot be read, and then the
// check falls back on the names alone.
std::map<std::string, Link> links() {
    std::map<std::string, Link> found;
    UniqueFd fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE));
    if (!fd)
        return found;
    struct {
        nlmsghdr header;
        ifinfomsg info;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETLINK;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = 1;
    request.info.ifi_family = AF_UNSPEC;
    if (::send(fd.get(), &request, sizeof request, 0) != static_cast<ssize_t>(sizeof request))
        return found;
    // Aligned because the received bytes are read in place as nlmsghdr.
    alignas(nlmsghdr) std::array<char, 32768> buffer;
    // A dump can span several datagrams, each holding several messages, so reading goes on until
    // the kernel sends NLMSG_DONE.
    for (;;) {
        const ssize_t received = ::recv(fd.get(), buffer.data(), buffer.size(), 0);
        if (received <= 0)
            return found;
        auto* header = reinterpret_cast<const nlmsghdr*>(buffer.data());
        auto left = static_cast<unsigned>(received);
        for (; NLMSG_OK(header, left); header = NLMSG_NEXT(header, left)) {
            if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR)
                return found;
            // The length test comes before the payload is used: a shorter message would make
            // IFLA_PAYLOAD negative.
            if (header->nlmsg_type != RTM_NEWLINK ||
                header->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
                continue;
            const auto& info = *static_cast<const ifinfomsg*>(NLMSG_DATA(header));
            std::string name;
            Link link;
            readLinkAttributes(info, IFLA_PAYLOAD(header), name, link);
            if (!name.empty())
                found[name] = link;
        }
    }
}

} // namespace

std::vector<InterfaceAddress> interfaceAddresses() {
    std::vector<InterfaceAddress> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    const auto byName = links();
    for (const ifaddrs* at = list; at; at = at->ifa_next) {
        // getifaddrs lists an interface without an address with a null ifa_addr.
        if (!at->ifa_addr)
            continue;
        const auto family = at->ifa_addr->sa_family;
        // Drops the AF_PACKET entries, so an interface with no IP address doesn't appear in the
        // result at all.
        if (family != AF_INET && family != AF_INET6)
            continue;
        InterfaceAddress address;
        address.interface = at->ifa_name;
        address.up = (at->ifa_flags & IFF_UP) != 0;
        address.loopback = (at->ifa_flags & IFF_LOOPBACK) != 0;
        address.pointToPoint = (at->ifa_flags & IFF_POINTOPOINT) != 0;
        address.carrier = (at->ifa_flags & lowerUp) != 0;
        if (family == AF_INET6) {
            address.ipv6 = true;
            const auto& raw = reinterpret_cast<const sockaddr_in6*>(at->ifa_addr)->sin6_addr;
            address.linkLocal = IN6_IS_ADDR_LINKLOCAL(&raw);
        }
        // A name the dump did not give keeps an empty kind and bridgesRealLink false.
        if (const auto link = byName.find(address.interface); link != byName.end()) {
            address.kind = link->second.kind;
            if (address.kind == "bridge")
                address.bridgesRealLink =
                    std::any_of(byName.begin(), byName.end(), [&](const auto& port) {
                        // With br0 at index 5, a card whose master is 5 and whose kind is empty
                        // makes this true; a bridge holding only veths stays false. A link that is
                        // no port has master 0, which matches no index.
                        return port.second.master == link->second.index &&
                               isRealLinkKind(port.second.kind);
                    });
        }
        found.push_back(std::move(address));
    }
    ::freeifaddrs(list);
    return found;
}

} // namespace tandrel
