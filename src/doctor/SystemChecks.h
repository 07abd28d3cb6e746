#pragma once

#include "doctor/InterfaceAddresses.h"
#include "services/DoctorService.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tandrel {

// The checks that read the local system only: no privilege, nothing sent off the machine. Each
// is a function of what it reads, so the tests can hand it fixtures.

// Phones reach the control server on the local network, over IPv4 or IPv6: it needs an address
// on a link with carrier that is neither loopback, nor a VPN tunnel, nor a bridge or overlay for
// containers or VMs, nor a virtual link such as a dummy. An IPv6 link-local address alone does
// not count: every link that is up has one, whether or not its network works. The fix names
// nmcli only when `networkManager` runs.
CheckResult checkNetwork(const std::vector<InterfaceAddress>& addresses,
                         bool networkManager = false);

// The control port and the HTTP port after it, each held by another account or not; the fix
// names the next pair that nobody listens on.
CheckResult checkPorts(std::uint16_t controlPort);

// The shared folder's device the last time it was there; a later look compares with it.
struct FolderSighting {
    std::filesystem::path folder;
    dev_t device = 0;
};
// Missing, not a folder, not readable, or its file system gone from under it.
CheckResult checkFolder(const std::filesystem::path& folder,
                        std::optional<FolderSighting>& lastSeen);

// The folders the watcher needs (every folder of the tree and the folder's parent) against the
// kernel's limit in `limitFile`; `reached` when the watcher already ran into it.
CheckResult checkWatchLimit(const std::filesystem::path& folder, bool reached,
                            const std::filesystem::path& limitFile);

// usbmuxd's socket: without it the USB road cannot work. `program` tells whether it is installed
// at all.
CheckResult checkCable(const std::filesystem::path& socket, const std::filesystem::path& program);

// A path as a shell reads it back: in single quotes.
std::string shellQuoted(const std::string& text);

} // namespace tandrel
