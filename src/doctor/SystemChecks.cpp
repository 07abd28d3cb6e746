/*
 * Judges the network, the shared folder, the inotify limit and the usbmuxd socket, each as a
 * result with a level, a summary and, where something is amiss, advice and a shell command. The
 * functions keep no state of their own: checkFolder's memory of an earlier look belongs to the
 * caller, who passes the same object each time. checkNetwork gets its list from
 * interfaceAddresses, while the others read the file system themselves. Paths placed in commands
 * go through shellQuoted.
 */
#include "doctor/SystemChecks.h"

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
// "br-" keeps its dash so that a bridge named br0, which may carry the local network itself, is
// not counted here.
constexpr std::array<std::string_view, 10> bridgePrefixes{
    "docker", "br-", "virbr", "veth", "lxcbr", "lxdbr", "cni", "podman", "vboxnet", "vmnet"};

template <std::size_t N>
bool startsWithAny(const std::string& name, const std::array<std::string_view, N>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

CheckResult result(CheckId id, CheckLevel level, std::string summary, std::string detail = {},
                   std::string fix = {}) {
    return {id, level, std::move(summary), std::move(detail), std::move(fix)};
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

std::vector<InterfaceAddress> interfaceAddresses() {
    std::vector<InterfaceAddress> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return found;
    for (const ifaddrs* at = list; at; at = at->ifa_next) {
        // getifaddrs lists an interface once per address and family, and ifa_addr is null for one
        // without an address. An interface with two IPv4 addresses therefore gives two entries.
        if (!at->ifa_addr || at->ifa_addr->sa_family != AF_INET)
            continue;
        found.push_back({at->ifa_name, (at->ifa_flags & IFF_UP) != 0,
                         (at->ifa_flags & IFF_LOOPBACK) != 0,
                         (at->ifa_flags & IFF_POINTOPOINT) != 0});
    }
    ::freeifaddrs(list);
    return found;
}

// The first usable interface settles the matter; the rest are collected only to explain a failure.
// With lo, wg0 and docker0 the text names "wg0 (VPN), docker0 (container or VM bridge)"; with
// wlan0 up as well, the result is fine.
CheckResult checkNetwork(const std::vector<InterfaceAddress>& addresses) {
    std::vector<std::string> vpn, bridges;
    for (const auto& address : addresses) {
        if (!address.up || address.loopback)
            continue;
        // The flag also catches tunnels whose names are not in the list.
        if (address.pointToPoint || startsWithAny(address.interface, vpnPrefixes))
            vpn.push_back(address.interface);
        else if (startsWithAny(address.interface, bridgePrefixes))
            bridges.push_back(address.interface);
        else
            return result(CheckId::network, CheckLevel::fine,
                          "Network: on the local network through " + address.interface);
    }
    std::string others;
    for (const auto& name : vpn)
        others += (others.empty() ? "" : ", ") + name + " (VPN)";
    for (const auto& name : bridges)
        others += (others.empty() ? "" : ", ") + name + " (container or VM bridge)";
    return result(CheckId::network, CheckLevel::problem,
                  "Network: this computer has no address on the local network",
                  others.empty()
                      ? "No network interface other than loopback has an IPv4 address. Connect "
                        "to the Wi-Fi or the wired network the phone is on."
                      : "The only IPv4 addresses are on " + others +
                            ", which phones on the local network cannot reach. Connect to the "
                            "Wi-Fi or the wired network the phone is on.",
                  "nmcli device status");
}

CheckResult checkFolder(const std::filesystem::path& folder,
                        std::optional<FolderSighting>& lastSeen) {
    // A sighting of another folder says nothing about this one's device.
    if (lastSeen && lastSeen->folder != folder)
        lastSeen.reset();
    const auto quoted = shellQuoted(folder.string());
    const auto st = statOf(folder);
    // Seen on a file system of its own before, and now that file system is not there: the drive
    // or network share was unmounted.
    const bool mountGone =
        lastSeen && (st ? st->st_dev != lastSeen->device
                        : deviceAbove(folder).value_or(lastSeen->device) != lastSeen->device);
    // Comes before the test for a missing folder, whose mkdir advice would create the folder on
    // the disk beneath the mount point.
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
    // Reached only by a folder that passed every test, and the first such sighting is kept until
    // another folder is asked about.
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
        // The folder and its parent; each folder found below adds one, so a tree with three
        // subfolders needs 5. If the path is no directory, the count stays at 1.
        needed = 2;
        std::filesystem::recursive_directory_iterator it(
            folder, std::filesystem::directory_options::skip_permission_denied, error);
        for (; !error && it != std::filesystem::recursive_directory_iterator();
             it.increment(error)) {
            std::error_code typeError;
            // is_directory follows links, so a link to a folder has to be excluded by name of its
            // own type; the iterator does not descend into it either.
            if (it->is_directory(typeError) && !it->is_symlink(typeError))
                ++needed;
        }
    }
    // Stays 0 when the file cannot be read, which below means "unknown" and is no problem by
    // itself.
    std::uint64_t limit = 0;
    std::ifstream(limitFile) >> limit;
    // `reached` outweighs the count: the kernel's limit is per user, so other programs' watches
    // can use it up even when this tree alone would fit.
    if (!reached && (limit == 0 || needed <= limit))
        return result(CheckId::watchLimit, CheckLevel::fine,
                      "Watch limit: " + std::to_string(needed) + " folders to watch, " +
                          (limit ? "limit " + std::to_string(limit) : "limit unknown"));
    // Room for the folder to grow and for the other programs of the user that watch files.
    const std::uint64_t wanted = std::max<std::uint64_t>(needed * 2 + 8192, 524288);
    // The suggested value is at least 524288: 1000 folders would give 10192 and get that floor,
    // while 300000 give 608192.
    return result(CheckId::watchLimit, CheckLevel::problem,
                  "Watch limit: the folder needs " + std::to_string(needed) +
                      " inotify watches; the limit is " + std::to_string(limit),
                  "Changes in folders beyond the limit never reach the phones. Raise the limit "
                  "(and set it in /etc/sysctl.d to keep it), then share the folder again.",
                  "sudo sysctl -w fs.inotify.max_user_watches=" + std::to_string(wanted));
}

// Looks only at the file's type and does not connect; anything at the path that is not a socket
// counts as missing. The level is a note because the local network works without the cable.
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
