#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Blocking "read exactly" and "write all" on a raw descriptor, optionally bounded by a
// deadline. Without one, the descriptor's own time-outs (SO_RCVTIMEO, SO_SNDTIMEO) apply.
namespace tandrel::fdio {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// readExactly's buffer runs at most this far ahead of the bytes that have arrived, so a peer
// that announces a large length and sends little costs little. (The container's own growth
// keeps the copies of a long read few.)
inline constexpr std::size_t readGrowthStep = 64 * 1024;

// Whether `fd` became ready for `events` (POLLIN, POLLOUT) before the deadline; always true
// without one.
bool waitReady(int fd, short events, Deadline deadline);

// One read of at most `size` bytes once `fd` is readable: how many arrived, 0 at the end of the
// stream, -1 on an error, a receive time-out or a passed deadline.
std::ptrdiff_t readSome(int fd, void* into, std::size_t size, Deadline deadline);

// Exactly `count` bytes into a std::string or a byte vector, or nothing when the stream ends
// first, fails or runs out of time.
template <class Buffer = std::string>
std::optional<Buffer> readExactly(int fd, std::size_t count, Deadline deadline = std::nullopt) {
    Buffer buffer;
    std::size_t filled = 0;
    while (filled < count) {
        buffer.resize(filled + std::min(count - filled, readGrowthStep));
        while (filled < buffer.size()) {
            const auto got = readSome(fd, buffer.data() + filled, buffer.size() - filled, deadline);
            if (got <= 0)
                return std::nullopt;
            filled += static_cast<std::size_t>(got);
        }
    }
    return buffer;
}

// Every byte or false. Never raises SIGPIPE: on a socket a closed peer is a failed write.
bool writeAll(int fd, std::span<const std::uint8_t> bytes, Deadline deadline = std::nullopt);

inline bool writeAll(int fd, std::string_view bytes, Deadline deadline = std::nullopt) {
    return writeAll(
        fd, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), deadline);
}

} // namespace tandrel::fdio
