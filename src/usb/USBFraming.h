#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Blocking byte-level operations on the usbmuxd socket and on tunnels: exact reads, full writes
// and the big-endian length-prefixed frames that carry USB messages.
namespace tandrel {

struct USBProtocolError {
    enum class Kind { rejected, io, badFrame, notConnected };
    Kind kind;
    std::string reason; // rejected only

    static USBProtocolError rejected(std::string why) { return {Kind::rejected, std::move(why)}; }
    static USBProtocolError io() { return {Kind::io, {}}; }
    static USBProtocolError badFrame() { return {Kind::badFrame, {}}; }
    static USBProtocolError notConnected() { return {Kind::notConnected, {}}; }
    std::string description() const;
    bool operator==(const USBProtocolError&) const = default;
};

// The largest frame payload a reader accepts.
inline constexpr std::uint32_t maxUSBFrameLength = 0xFFFFFF;

using USBBytesResult = std::variant<std::string, USBProtocolError>;

// Exactly `count` bytes; the end of the stream, an error or a receive time-out is `io`.
USBBytesResult readExactly(std::size_t count, int fd);
// Every byte or `io`. Never raises SIGPIPE: a closed peer is a failed write.
std::optional<USBProtocolError> writeAll(std::string_view bytes, int fd);

USBBytesResult readFrame(int fd);
std::optional<USBProtocolError> writeFrame(std::string_view payload, int fd);
// A frame whose payload is `pieces` one after the other, written without joining them.
std::optional<USBProtocolError> writeFrame(std::initializer_list<std::string_view> pieces, int fd);

} // namespace tandrel
