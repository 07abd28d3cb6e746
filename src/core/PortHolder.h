#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tandrel {

// Who listens on a TCP port of this computer, from the kernel's socket table: NETLINK_SOCK_DIAG
// gives every listener's uid to any user, without privilege.
struct PortHolder {
    uid_t uid = 0;
    std::string account; // the account's name, or "uid N" for a uid without one

    // The listener on `port` (IPv4 or IPv6), one of another account first when there are
    // several; nothing when none listens there or the table cannot be read.
    static std::optional<PortHolder> find(std::uint16_t port);
    // The ports that have a TCP listener, IPv4 and IPv6; nothing when the table cannot be read.
    static std::optional<std::vector<std::uint16_t>> listeningPorts();
    // Another account than this process's holds `port`.
    static std::optional<PortHolder> otherAccountOn(std::uint16_t port);

    bool operator==(const PortHolder&) const = default;
};

} // namespace tandrel
