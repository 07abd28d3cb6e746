#include "doctor/SystemChecks.h"

#include "doctor/CheckWords.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel {

namespace {
// Interfaces that carry an address but not the local network a phone is on.
constexpr std::array<std::string_view, 6> vpnPrefixes{"tun", "tap", "wg", "ppp", "tailscale", "zt"};
constexpr std::array<std::string_view, 10> bridgePrefixes{
    "docker", "br-", "virbr", "veth", "lxcbr", "lxdbr", "cni", "podman", "vboxnet", "vmnet"};

template <std::size_t N>
bool startsWithAny(const std::string& name, const std::array<std::string_view, N>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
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

std::vector<InterfaceAddress> interfaceAddresses() {
    std::vector<InterfaceAddress> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* at = list; at; at = at->ifa_next) {
        if (!at->ifa_addr || at->ifa_addr->sa_family != AF_INET)
            continue;
        found.push_back({at->ifa_name, (at->ifa_flags & IFF_UP) != 0,
                         (at->ifa_flags & IFF_LOOPBACK) != 0,
                         (at->ifa_flags & IFF_POINTOPOINT) != 0});
    }
    ::freeifaddrs(list);
    return found;
}

CheckResult checkNetwork(const std::vector<InterfaceAddress>& addresses, bool networkManager) {
    std::vector<std::string> vpn, bridges;
    for (const auto& address : addresses) {
        if (!address.up || address.loopback)
            continue;
        if (address.pointToPoint || startsWithAny(address.interface, vpnPrefixes))
            vpn.push_back(address.interface);
        else if (startsWithAny(address.interface, bridgePrefixes))
            bridges.push_back(address.interface);
        else
            return checkResult(CheckId::network, CheckLevel::fine,
                               {"network.connected", {{"interface", address.interface}}});
    }
    const auto joined = [](const std::vector<std::string>& names) {
        std::string list;
        for (const auto& name : names)
            list += (list.empty() ? "" : ", ") + name;
        return list;
    };
    // The detail says what to do on any desktop; a command only where NetworkManager can run it.
    return checkResult(CheckId::network, CheckLevel::problem,
                       vpn.empty() && bridges.empty()
                           ? Wording{"network.noAddress", {}}
                           : Wording{"network.unreachableOnly",
                                     {{"vpn", joined(vpn)}, {"bridges", joined(bridges)}}},
                       networkManager ? "nmcli --ask device wifi connect NETWORK" : "");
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
