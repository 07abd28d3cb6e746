#include "usb/USBFraming.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace tandrel {

std::string USBProtocolError::description() const {
    switch (kind) {
    case Kind::rejected:
        return reason;
    case Kind::io:
        return "USB connection lost.";
    case Kind::badFrame:
        return "Invalid USB frame.";
    case Kind::notConnected:
        return "USB not connected. Keep Tandrel open on both devices.";
    }
    return {};
}

// The buffer grows with the bytes that arrive, a step at a time, so a length that is only
// announced costs nothing.
USBBytesResult readExactly(std::size_t count, int fd) {
    constexpr std::size_t step = 65536;
    std::string buffer;
    while (buffer.size() < count) {
        const auto have = buffer.size();
        const auto want = std::min(count - have, step);
        buffer.resize(have + want);
        const ssize_t got = ::read(fd, buffer.data() + have, want);
        const int error = errno;
        buffer.resize(have + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0 && error == EINTR)
            continue;
        if (got <= 0)
            return USBProtocolError::io();
    }
    return buffer;
}

std::optional<USBProtocolError> writeAll(std::string_view bytes, int fd) {
    while (!bytes.empty()) {
        ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return USBProtocolError::io();
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return std::nullopt;
}

USBBytesResult readFrame(int fd) {
    auto prefix = readExactly(4, fd);
    if (auto* failure = std::get_if<USBProtocolError>(&prefix))
        return *failure;
    const auto& p = std::get<std::string>(prefix);
    std::uint32_t length = 0;
    for (char c : p)
        length = (length << 8) | static_cast<std::uint8_t>(c);
    if (length == 0 || length > maxUSBFrameLength)
        return USBProtocolError::badFrame();
    return readExactly(length, fd);
}

std::optional<USBProtocolError> writeFrame(std::string_view payload, int fd) {
    if (payload.size() > UINT32_MAX)
        return USBProtocolError::badFrame();
    auto length = static_cast<std::uint32_t>(payload.size());
    std::string frame;
    frame.reserve(4 + payload.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(static_cast<char>((length >> shift) & 0xFF));
    frame.append(payload);
    return writeAll(frame, fd);
}

} // namespace tandrel
