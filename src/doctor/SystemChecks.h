#pragma once

#include "services/DoctorService.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tandrel {

// The checks that read the local system only: no privilege, nothing sent off the machine. Each
// is a function of what it reads, so the tests can hand it fixtures.

// An IPv4 address of an interface, as getifaddrs lists it.
struct InterfaceAddress {
    std::string interface;
    bool up = false;
    bool loopback = false;
    bool pointToPoint = false;
};
std::vector<InterfaceAddress> interfaceAddresses();
// Phones reach the control server over IPv4 on the local network: it needs an address on an
// interface that is neither loopback, nor a VPN tunnel, nor a bridge for containers or VMs. The
// fix names nmcli only when `networkManager` runs.
CheckResult checkNetwork(const std::vector<InterfaceAddress>& addresses,
                         bool networkManager = false);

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
