#pragma once

#include "core/UniqueFd.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The client of the host's usbmuxd daemon: lists attached devices and opens tunnels to a port on
// one of them. Stateless; every operation opens its own daemon socket and closes it before it
// returns, except the socket of an open tunnel, which goes to the caller.
namespace tandrel {

struct Device {
    std::int64_t deviceID = 0;
    std::string udid;           // empty when the daemon gives none
    std::string connectionType; // "USB" when the daemon gives none
    bool operator==(const Device&) const = default;
};

struct MuxError {
    enum class Kind {
        protocolFailure,
        connectFailed,
        socket,
        // The reply is not a property list at all.
        unreadablePlist,
    };
    Kind kind;
    std::string detail;      // protocolFailure
    std::int64_t number = 0; // connectFailed: the daemon's result

    static MuxError protocolFailure(std::string what) { return {Kind::protocolFailure, what, 0}; }
    static MuxError connectFailed(std::int64_t result) { return {Kind::connectFailed, {}, result}; }
    static MuxError socket() { return {Kind::socket, {}, 0}; }
    static MuxError unreadablePlist() { return {Kind::unreadablePlist, {}, 0}; }
    std::string description() const;
    bool operator==(const MuxError&) const = default;
};

namespace USBMuxClient {

// Replies above this length are refused before anything is allocated for them.
inline constexpr std::uint32_t maxReplyLength = 16 * 1024 * 1024;

// "/var/run/usbmuxd", or the path of USBMUXD_SOCKET_ADDRESS written as "UNIX:/path".
std::string daemonSocketPath();

// Both talk to the daemon at `socketPath`, read from the environment when not given.
std::variant<std::vector<Device>, MuxError>
listDevices(const std::string& socketPath = daemonSocketPath());
// The USB-attached ones, in order; the connection type is compared without regard to case.
std::vector<Device> usbDevices(const std::vector<Device>& from);
// On success the descriptor is the tunnel to `port` on the device.
std::variant<UniqueFd, MuxError> connect(std::int64_t deviceID, std::uint16_t port,
                                         const std::string& socketPath = daemonSocketPath());

} // namespace USBMuxClient

} // namespace tandrel
