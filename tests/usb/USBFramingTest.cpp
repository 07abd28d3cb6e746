#include "usb/USBFraming.h"
#include "core/UniqueFd.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace tandrel {
namespace {

struct SocketPair {
    UniqueFd mac, device;
    SocketPair() {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        mac.reset(fds[0]);
        device.reset(fds[1]);
    }
};

std::optional<USBProtocolError> frameError(const USBBytesResult& result) {
    if (auto* error = std::get_if<USBProtocolError>(&result))
        return *error;
    return std::nullopt;
}

TEST(USBFraming, FrameRoundTripsWithBigEndianPrefix) {
    SocketPair pair;
    ASSERT_FALSE(writeFrame("{\"t\":\"usbList\"}", pair.device.get()));
    auto raw = readExactly(4, pair.mac.get());
    ASSERT_EQ(std::get<std::string>(raw), std::string("\0\0\0\x0f", 4));
    EXPECT_EQ(std::get<std::string>(readExactly(15, pair.mac.get())), "{\"t\":\"usbList\"}");

    ASSERT_FALSE(writeFrame("abc", pair.device.get()));
    EXPECT_EQ(std::get<std::string>(readFrame(pair.mac.get())), "abc");
}

// A prefix that passes the limit makes the reader wait for the payload; closing then gives io.
TEST(USBFraming, LengthPrefixLimits) {
    struct Case {
        std::string prefix;
        USBProtocolError expected;
    } cases[] = {
        {std::string("\0\0\0\0", 4), USBProtocolError::badFrame()},
        {std::string("\x01\0\0\0", 4), USBProtocolError::badFrame()},
        {std::string("\xff\xff\xff\xff", 4), USBProtocolError::badFrame()},
        {std::string("\0\xff\xff\xff", 4), USBProtocolError::io()},
        {std::string("\0\0\0\x01", 4), USBProtocolError::io()},
    };
    for (const auto& c : cases) {
        SocketPair pair;
        ASSERT_FALSE(writeAll(c.prefix, pair.device.get()));
        pair.device.reset();
        EXPECT_EQ(frameError(readFrame(pair.mac.get())), c.expected)
            << "prefix " << std::hex << static_cast<int>(c.prefix[0]);
    }
}

TEST(USBFraming, PeerClosingMidFrameIsIo) {
    SocketPair pair;
    ASSERT_FALSE(writeAll(std::string("\0\0\0\x10{\"t\":", 9), pair.device.get()));
    pair.device.reset();
    EXPECT_EQ(frameError(readFrame(pair.mac.get())), USBProtocolError::io());
}

TEST(USBFraming, ZeroCountReadsNothing) {
    SocketPair pair;
    EXPECT_EQ(std::get<std::string>(readExactly(0, pair.mac.get())), "");
}

// A closed peer fails the write; SIGPIPE would end this test binary.
TEST(USBFraming, WriteToClosedPeerIsIoWithoutSignal) {
    SocketPair pair;
    pair.device.reset();
    std::string big(1 << 20, 'x');
    EXPECT_EQ(writeAll(big, pair.mac.get()), USBProtocolError::io());
    EXPECT_EQ(writeFrame("x", pair.mac.get()), USBProtocolError::io());
}

TEST(USBFraming, ErrorDescriptions) {
    EXPECT_EQ(USBProtocolError::io().description(), "USB connection lost.");
    EXPECT_EQ(USBProtocolError::badFrame().description(), "Invalid USB frame.");
    EXPECT_EQ(USBProtocolError::notConnected().description(),
              "USB not connected. Keep Tandrel open on both devices.");
    EXPECT_EQ(USBProtocolError::rejected("Not a regular file.").description(),
              "Not a regular file.");
}

} // namespace
} // namespace tandrel
