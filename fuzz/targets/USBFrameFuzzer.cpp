// USB frame reading and USBMessage decoding. The input is the byte stream a device sends down a
// tunnel: frames are read from a socket pair until the stream ends or a frame is refused, and
// each payload is decoded; whatever decodes encodes and decodes back to the same message.
#include "usb/USBFraming.h"
#include "usb/USBMessage.h"

#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

using namespace tandrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        std::abort();
    int buffer = 1 << 20;
    ::setsockopt(pair[0], SOL_SOCKET, SO_SNDBUF, &buffer, sizeof(buffer));
    ::setsockopt(pair[1], SOL_SOCKET, SO_RCVBUF, &buffer, sizeof(buffer));
    if (writeAll(std::string_view(reinterpret_cast<const char*>(data), size), pair[0]))
        std::abort();
    ::shutdown(pair[0], SHUT_WR);

    for (;;) {
        auto frame = readFrame(pair[1]);
        const auto* payload = std::get_if<std::string>(&frame);
        if (!payload)
            break;
        if (payload->empty() || payload->size() > maxUSBFrameLength)
            std::abort();
        const auto decoded = decodeUSBMessage(*payload);
        if (const auto* message = std::get_if<USBMessage>(&decoded)) {
            const auto again = decodeUSBMessage(encodeUSBMessage(*message));
            const auto* back = std::get_if<USBMessage>(&again);
            if (!back || !(*back == *message))
                std::abort();
        }
    }
    ::close(pair[0]);
    ::close(pair[1]);
    return 0;
}
