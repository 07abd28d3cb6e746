/*
 * Runs the frame reader and writer over a socket pair: one end writes a frame or a hand-made
 * fragment, the other reads it back. A frame is a four-byte big-endian length followed by that
 * many bytes. Cases that need a lost connection close one end first, so the call under test meets
 * the end of the stream instead of waiting.
 */
#include "usb/USBFraming.h"
#include "support/SocketPair.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace tandrel {
namespace {

// a: this computer's end of the tunnel, b: the device's.
using test::SocketPair;

// A successful read gives nullopt, so comparing with an expected error fails the test instead of
// throwing.
std::optional<USBProtocolError> frameError(const USBBytesResult& result) {
    if (auto* error = std::get_if<USBProtocolError>(&result))
        return *error;
    return std::nullopt;
}

TEST(USBFraming, FrameRoundTripsWithBigEndianPrefix) {
    SocketPair pair;
    ASSERT_FALSE(writeFrame("{\"t\":\"usbList\"}", pair.b.get()));
    auto raw = readExactly(4, pair.a.get());
    ASSERT_EQ(std::get<std::string>(raw), std::string("\0\0\0\x0f", 4));
    EXPECT_EQ(std::get<std::string>(readExactly(15, pair.a.get())), "{\"t\":\"usbList\"}");

    ASSERT_FALSE(writeFrame("abc", pair.b.get()));
    EXPECT_EQ(std::get<std::string>(readFrame(pair.a.get())), "abc");
}

// A prefix that passes the limit makes the reader wait for the payload; closing then gives io.
TEST(USBFraming, LengthPrefixLimits) {
    // 0x00FFFFFF (16777215) is accepted as a length and 0x01000000 (16777216) is not. Zero is
    // refused too.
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
        ASSERT_FALSE(writeAll(c.prefix, pair.b.get()));
        pair.b.reset();
        EXPECT_EQ(frameError(readFrame(pair.a.get())), c.expected)
            << "prefix " << std::hex << static_cast<int>(c.prefix[0]);
    }
}

TEST(USBFraming, PeerClosingMidFrameIsIo) {
    SocketPair pair;
    // The prefix announces 16 bytes and only 5 follow.
    ASSERT_FALSE(writeAll(std::string("\0\0\0\x10{\"t\":", 9), pair.b.get()));
    pair.b.reset();
    EXPECT_EQ(frameError(readFrame(pair.a.get())), USBProtocolError::io());
}

TEST(USBFraming, ZeroCountReadsNothing) {
    // Both ends stay open and nothing is sent, so a read that touched the socket would find no
    // byte.
    SocketPair pair;
    EXPECT_EQ(std::get<std::string>(readExactly(0, pair.a.get())), "");
}

// A closed peer fails the write; SIGPIPE would end this test binary.
TEST(USBFraming, WriteToClosedPeerIsIoWithoutSignal) {
    SocketPair pair;
    pair.b.reset();
    std::string big(1 << 20, 'x');
    EXPECT_EQ(writeAll(big, pair.a.get()), USBProtocolError::io());
    EXPECT_EQ(writeFrame("x", pair.a.get()), USBProtocolError::io());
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
