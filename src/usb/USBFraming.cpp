/*
 * Carries payloads over a blocking descriptor as frames: a 4-byte big-endian length, then that
 * many bytes. Frame reads and writes pass through readExactly and writeAll below, which turn a
 * failed fdio call into an io error. Errors come back as values, and after one the descriptor may
 * stand in the middle of a frame.
 */
#include "usb/USBFraming.h"

#include "core/ByteOrder.h"
#include "core/FdIO.h"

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

// The buffer grows with the bytes that arrive, so a length that is only announced costs
// nothing.
USBBytesResult readExactly(std::size_t count, int fd) {
    if (auto bytes = fdio::readExactly(fd, count))
        return std::move(*bytes);
    return USBProtocolError::io();
}

std::optional<USBProtocolError> writeAll(std::string_view bytes, int fd) {
    if (!fdio::writeAll(fd, bytes))
        return USBProtocolError::io();
    return std::nullopt;
}

USBBytesResult readFrame(int fd) {
    auto prefix = readExactly(4, fd);
    if (auto* failure = std::get_if<USBProtocolError>(&prefix))
        return *failure;
    const std::uint32_t length = loadBigEndian32(std::get<std::string>(prefix).data());
    // An empty frame is refused like one above the limit. Only the prefix has been consumed by
    // then, so the next read would not start at a frame boundary.
    if (length == 0 || length > maxUSBFrameLength)
        return USBProtocolError::badFrame();
    return readExactly(length, fd);
}

std::optional<USBProtocolError> writeFrame(std::string_view payload, int fd) {
    // Keeps the cast below from cutting the length short; the lower maxUSBFrameLength is applied
    // on reading.
    if (payload.size() > UINT32_MAX)
        return USBProtocolError::badFrame();
    auto length = static_cast<std::uint32_t>(payload.size());
    // Prefix and payload leave in one write: 3 payload bytes make a 7-byte frame.
    std::string frame;
    frame.reserve(4 + payload.size());
    appendBigEndian32(frame, length);
    frame.append(payload);
    return writeAll(frame, fd);
}

std::optional<USBProtocolError> writeFrame(std::initializer_list<std::string_view> pieces, int fd) {
    std::size_t length = 0;
    for (const auto piece : pieces)
        length += piece.size();
    if (length > UINT32_MAX)
        return USBProtocolError::badFrame();
    // The prefix announces the sum before any piece is sent, so pieces of 2 and 5 bytes follow a
    // length of 7.
    std::string prefix;
    appendBigEndian32(prefix, static_cast<std::uint32_t>(length));
    if (auto error = writeAll(prefix, fd))
        return error;
    for (const auto piece : pieces)
        if (auto error = writeAll(piece, fd))
            return error;
    return std::nullopt;
}

} // namespace tandrel
