#include "doctor/SystemChecks.h"

#include "core/PortHolder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel {

namespace {
// What an interface is, for the network check: told by the kernel's link kind, and by the name
// only where the kind is missing (a device of its own, or netlink unreadable), where the names of
// VPN, container and VM software are a safe guess.
enum class LinkClass { lan, vpn, bridge, virtualLink };

constexpr std::array<std::string_view, 12> tunnelKinds{"tun",    "wireguard", "ipip",      "gre",
                                                       "gretap", "ip6gre",    "ip6gretap", "ip6tnl",
                                                       "sit",    "vti",       "vti6",      "xfrm"};
// Overlays and VM taps: container and VM networks, not the local one.
constexpr std::array<std::string_view, 4> overlayKinds{"vxlan", "geneve", "macvtap", "ipvtap"};
// Links that lead nowhere off this computer.
constexpr std::array<std::string_view, 6> virtualKinds{"dummy", "vrf",   "vcan",
                                                       "ifb",   "nlmon", "netdevsim"};
constexpr std::array<std::string_view, 6> vpnPrefixes{"tun", "tap", "wg", "ppp", "tailscale", "zt"};
constexpr std::array<std::string_view, 10> bridgePrefixes{
    "docker", "br-", "virbr", "veth", "lxcbr", "lxdbr", "cni", "podman", "vboxnet", "vmnet"};

template <std::size_t N>
bool startsWithAny(const std::string& name, const std::array<std::string_view, N>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

template <std::size_t N>
bool isAny(const std::string& kind, const std::array<std::string_view, N>& kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

LinkClass linkClassOf(const InterfaceAddress& address) {
    const auto& kind = address.kind;
    if (address.pointToPoint || isAny(kind, tunnelKinds))
        return LinkClass::vpn;
    if (kind == "bridge")
        return address.bridgesRealLink ? LinkClass::lan : LinkClass::bridge;
    if (isAny(kind, overlayKinds))
        return LinkClass::bridge;
    if (isAny(kind, virtualKinds))
        return LinkClass::virtualLink;
    // veth, vlan, bond, team, macvlan and the like carry whatever network they are joined to.
    if (!kind.empty())
        return LinkClass::lan;
    if (startsWithAny(address.interface, vpnPrefixes))
        return LinkClass::vpn;
    if (startsWithAny(address.interface, bridgePrefixes))
        return LinkClass::bridge;
    return LinkClass::lan;
}

// The first control port after `controlPort` whose pair nobody listens on, read from the socket
// table (nothing is bound to find it); wraps around to the registered ports from 1024.
std::optional<std::uint16_t> freePortPairAfter(std::uint16_t controlPort) {
    const auto listening = PortHolder::listeningPorts();
    if (!listening)
        return std::nullopt;
    const auto used = [&](unsigned port) {
        return std::find(listening->begin(), listening->end(), port) != listening->end();
    };
    const auto freeFrom = [&](unsigned first, unsigned last) -> std::optional<std::uint16_t> {
        for (unsigned port = first; port <= last && port < 65535; ++port)
            if (!used(port) && !used(port + 1))
                return static_cast<std::uint16_t>(port);
        return std::nullopt;
    };
    if (auto free = freeFrom(controlPort + 2u, 65534))
        return free;
    return freeFrom(1024, controlPort - 1u);
}

// "the link of eth0 is down", "the links of eth0 and wlan0 are down".
std::string linksDown(const std::vector<std::string>& names) {
    if (names.size() == 1)
        return "the link of " + names[0] + " is down";
    std::string list;
    for (std::size_t n = 0; n < names.size(); ++n)
        list += (n == 0 ? "" : n + 1 == names.size() ? " and " : ", ") + names[n];
    return "the links of " + list + " are down";
}

CheckResult result(CheckId id, CheckLevel level, std::string summary, std::string detail = {},
                   std::string fix = {}) {
    return {id, level, std::move(summary), std::move(detail), std::move(fix)};
}

std::optional<struct stat> statOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st;
}

// The device of the nearest folder above `path` that exists.
std::optional<dev_t> deviceAbove(std::filesystem::path path) {
    while (path.has_relative_path()) {
        path = path.parent_path();
        if (auto st = statOf(path))
            return st->st_dev;
    }
    return std::nullopt;
}
} // namespace

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

CheckResult checkNetwork(const std::vector<InterfaceAddress>& addresses) {
    std::vector<std::string> down, vpn, bridges, virtualLinks;
    const auto note = [](std::vector<std::string>& names, const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    for (const auto& address : addresses) {
        if (address.loopback || address.linkLocal)
            continue;
        switch (linkClassOf(address)) {
        case LinkClass::vpn:
            if (address.up)
                note(vpn, address.interface);
            break;
        case LinkClass::bridge:
            if (address.up)
                note(bridges, address.interface);
            break;
        case LinkClass::virtualLink:
            if (address.up)
                note(virtualLinks, address.interface);
            break;
        case LinkClass::lan:
            if (!address.up || !address.carrier) {
                note(down, address.interface);
                break;
            }
            return result(CheckId::network, CheckLevel::fine,
                          "Network: on the local network through " + address.interface);
        }
    }
    std::string others;
    for (const auto& name : vpn)
        others += (others.empty() ? "" : ", ") + name + " (VPN)";
    for (const auto& name : bridges)
        others += (others.empty() ? "" : ", ") + name + " (container or VM bridge)";
    for (const auto& name : virtualLinks)
        others += (others.empty() ? "" : ", ") + name + " (virtual link)";
    std::string detail;
    if (!down.empty())
        detail =
            "An address is there, but " + linksDown(down) + " (a cable out or the Wi-Fi lost). ";
    if (!others.empty())
        detail += (down.empty() ? "The only addresses are on " : "The other addresses are on ") +
                  others + ", which phones on the local network cannot reach. ";
    if (detail.empty())
        detail = "No network interface other than loopback has an IPv4 address or an IPv6 "
                 "address other than link-local. ";
    return result(CheckId::network, CheckLevel::problem,
                  "Network: this computer has no address on the local network",
                  detail + "Connect to the Wi-Fi or the wired network the phone is on.",
                  "nmcli device status");
}

CheckResult checkPorts(std::uint16_t controlPort) {
    const std::string pair =
        std::to_string(controlPort) + " and " + std::to_string(controlPort + 1);
    std::optional<PortHolder> holder;
    std::uint16_t taken = controlPort;
    for (const std::uint16_t port : {controlPort, static_cast<std::uint16_t>(controlPort + 1)})
        if (!holder && (holder = PortHolder::otherAccountOn(port)))
            taken = port;
    if (!holder)
        return result(CheckId::port, CheckLevel::fine, "Ports: no other account uses " + pair);
    std::string fix = "tandrelctl port PORT";
    if (const auto free = freePortPairAfter(controlPort))
        fix = "tandrelctl port " + std::to_string(*free);
    return result(CheckId::port, CheckLevel::problem,
                  "Ports: " + std::to_string(taken) + " is used by another account (" +
                      holder->account + ")",
                  "Each account on this computer shares on ports of its own: Tandrel cannot "
                  "listen on " +
                      pair +
                      " while another account holds one of them. Choose another pair; "
                      "phones find the new port by themselves.",
                  fix);
}

CheckResult checkFolder(const std::filesystem::path& folder,
                        std::optional<FolderSighting>& lastSeen) {
    if (lastSeen && lastSeen->folder != folder)
        lastSeen.reset();
    const auto quoted = shellQuoted(folder.string());
    const auto st = statOf(folder);
    // Seen on a file system of its own before, and now that file system is not there: the drive
    // or network share was unmounted.
    const bool mountGone =
        lastSeen && (st ? st->st_dev != lastSeen->device
                        : deviceAbove(folder).value_or(lastSeen->device) != lastSeen->device);
    if (mountGone)
        return result(CheckId::folder, CheckLevel::problem,
                      "Folder: the drive or share that held " + folder.string() +
                          " is no longer mounted",
                      "Mount it again, then share the folder again.", "tandrelctl share " + quoted);
    if (!st)
        return result(CheckId::folder, CheckLevel::problem,
                      "Folder: " + folder.string() + " does not exist",
                      "Create it, or share another folder.",
                      "mkdir -p " + quoted + " && tandrelctl share " + quoted);
    if (!S_ISDIR(st->st_mode))
        return result(CheckId::folder, CheckLevel::problem,
                      "Folder: " + folder.string() + " is not a folder", "Share a folder instead.",
                      "tandrelctl share FOLDER");
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        return result(
            CheckId::folder, CheckLevel::problem, "Folder: " + folder.string() + " cannot be read",
            "Tandrel needs to read the folder and open what is in it.", "chmod u+rx " + quoted);
    if (!lastSeen)
        lastSeen = FolderSighting{folder, st->st_dev};
    return result(CheckId::folder, CheckLevel::fine, "Folder: " + folder.string() + " is readable");
}

CheckResult checkWatchLimit(const std::filesystem::path& folder, bool reached,
                            const std::filesystem::path& limitFile) {
    // As the watcher counts: every folder of the tree, links not followed, and the parent.
    std::uint64_t needed = 1;
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        needed = 2;
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator();
             it.increment(error)) {
            std::error_code typeError;
            if (it->is_directory(typeError) && !it->is_symlink(typeError))
                ++needed;
        }
    }
    std::uint64_t limit = 0;
    std::ifstream(limitFile) >> limit;
    if (!reached && (limit == 0 || needed <= limit))
        return result(CheckId::watchLimit, CheckLevel::fine,
                      "Watch limit: " + std::to_string(needed) + " folders to watch, " +
                          (limit ? "limit " + std::to_string(limit) : "limit unknown"));
    // Room for the folder to grow and for the other programs of the user that watch files.
    const std::uint64_t wanted = std::max<std::uint64_t>(needed * 2 + 8192, 524288);
    return result(CheckId::watchLimit, CheckLevel::problem,
                  "Watch limit: the folder needs " + std::to_string(needed) +
                      " inotify watches; the limit is " + std::to_string(limit),
                  "Changes in folders beyond the limit never reach the phones. Raise the limit "
                  "(and set it in /etc/sysctl.d to keep it), then share the folder again.",
                  "sudo sysctl -w fs.inotify.max_user_watches=" + std::to_string(wanted));
}

CheckResult checkCable(const std::filesystem::path& socket) {
    const auto st = statOf(socket);
    if (st && S_ISSOCK(st->st_mode))
        return result(CheckId::cable, CheckLevel::fine, "USB cable: usbmuxd is running");
    return result(CheckId::cable, CheckLevel::note,
                  "USB cable: usbmuxd is not running (" + socket.string() + " is missing)",
                  "Devices on a cable are served only while usbmuxd runs; it usually starts "
                  "when a device is plugged in. The local network does not need it.",
                  "sudo apt install usbmuxd");
}

} // namespace tandrel
