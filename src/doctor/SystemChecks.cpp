#include "doctor/SystemChecks.h"

#include "core/PortHolder.h"
#include "doctor/CheckWords.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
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
// Interfaces that carry an address but not the local network a phone is on.
constexpr std::array<std::string_view, 6> vpnPrefixes{"tun", "tap", "wg", "ppp", "tailscale", "zt"};
// "br-" keeps its dash so that a bridge named br0, which may carry the local network itself, is
// not counted here.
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

// Interface names as one parameter, separated by ", " (a name has no spaces).
std::string joined(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Follows symbolic links, so a shared link is judged by the folder it points to.
std::optional<struct stat> statOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return st;
}

// The device of the nearest folder above `path` that exists.
std::optional<dev_t> deviceAbove(std::filesystem::path path) {
    // The root has no relative part, which ends the loop; parent_path() of "/" is "/" again and
    // would never get further. For /media/usb/photos the folders tried are /media/usb, /media and
    // then /.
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
        // Nothing can be escaped inside single quotes, so the quoting is closed, an escaped quote
        // added and the quoting opened again: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

CheckResult checkNetwork(const std::vector<InterfaceAddress>& addresses, bool networkManager) {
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
            return checkResult(CheckId::network, CheckLevel::fine,
                               {"network.connected", {{"interface", address.interface}}});
        }
    }
    // Each list that has a name, as a parameter.
    std::map<std::string, std::string> lists;
    for (const auto& [key, names] :
         {std::pair{"interfaces", &down}, std::pair{"vpn", &vpn}, std::pair{"bridges", &bridges},
          std::pair{"virtualLinks", &virtualLinks}})
        if (!names->empty())
            lists[key] = joined(*names);
    const char* code = !down.empty()   ? "network.linkDown"
                       : lists.empty() ? "network.noAddress"
                                       : "network.unreachableOnly";
    Wording wording{code, std::move(lists)};
    // The detail says what to do on any desktop; a command only where NetworkManager can run it.
    return checkResult(CheckId::network, CheckLevel::problem, std::move(wording),
                       networkManager ? "nmcli --ask device wifi connect NETWORK" : "");
}

CheckResult checkPorts(std::uint16_t controlPort) {
    Wording wording{
        "port.free",
        {{"port", std::to_string(controlPort)}, {"httpPort", std::to_string(controlPort + 1)}}};
    std::optional<PortHolder> holder;
    for (const std::uint16_t port : {controlPort, static_cast<std::uint16_t>(controlPort + 1)})
        if (!holder && (holder = PortHolder::otherAccountOn(port)))
            wording.params["takenPort"] = std::to_string(port);
    if (!holder)
        return checkResult(CheckId::port, CheckLevel::fine, std::move(wording));
    wording.code = "port.taken";
    wording.params["account"] = holder->account;
    std::string fix = "tandrelctl port PORT";
    if (const auto free = freePortPairAfter(controlPort)) {
        wording.params["freePort"] = std::to_string(*free);
        fix = "tandrelctl port " + std::to_string(*free);
    }
    return checkResult(CheckId::port, CheckLevel::problem, std::move(wording), fix);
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
    const auto about = [&](const char* code) { return Wording{code, {{"path", folder.string()}}}; };
    if (mountGone)
        return checkResult(CheckId::folder, CheckLevel::problem, about("folder.unmounted"),
                           "tandrelctl share " + quoted);
    if (!st)
        return checkResult(CheckId::folder, CheckLevel::problem, about("folder.missing"),
                           "mkdir -p " + quoted + " && tandrelctl share " + quoted);
    if (!S_ISDIR(st->st_mode))
        return checkResult(CheckId::folder, CheckLevel::problem, about("folder.notAFolder"),
                           "tandrelctl share FOLDER");
    if (::access(folder.c_str(), R_OK | X_OK) != 0)
        return checkResult(CheckId::folder, CheckLevel::problem, about("folder.unreadable"),
                           "chmod u+rx " + quoted);
    if (!lastSeen)
        lastSeen = FolderSighting{folder, st->st_dev};
    return checkResult(CheckId::folder, CheckLevel::fine, about("folder.readable"));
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
        return checkResult(
            CheckId::watchLimit, CheckLevel::fine,
            limit ? Wording{"watchLimit.within",
                            {{"folders", std::to_string(needed)}, {"limit", std::to_string(limit)}}}
                  : Wording{"watchLimit.unknown", {{"folders", std::to_string(needed)}}});
    // Room for the folder to grow and for the other programs of the user that watch files.
    const std::uint64_t wanted = std::max<std::uint64_t>(needed * 2 + 8192, 524288);
    return checkResult(CheckId::watchLimit, CheckLevel::problem,
                       {"watchLimit.reached",
                        {{"folders", std::to_string(needed)}, {"limit", std::to_string(limit)}}},
                       "sudo sysctl -w fs.inotify.max_user_watches=" + std::to_string(wanted));
}

CheckResult checkCable(const std::filesystem::path& socket, const std::filesystem::path& program) {
    const auto st = statOf(socket);
    if (st && S_ISSOCK(st->st_mode))
        return checkResult(CheckId::cable, CheckLevel::fine, {"cable.running", {}});
    if (!statOf(program))
        return checkResult(CheckId::cable, CheckLevel::note, {"cable.notInstalled", {}},
                           "sudo apt install usbmuxd");
    // Installed: udev starts it when a device is plugged in, and it ends when the last one goes;
    // started by hand it waits for one.
    return checkResult(CheckId::cable, CheckLevel::note,
                       {"cable.notRunning", {{"socket", socket.string()}}},
                       "sudo systemctl start usbmuxd");
}

} // namespace tandrel
