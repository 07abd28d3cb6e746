/*
 * Checks low-level helpers that convert integers to bytes and back, read and write whole buffers
 * on descriptors, and name threads. The socket tests hold both ends of a connected pair, so that
 * closing one end, or leaving it silent, shows what the other reports.
 */
#include "core/ByteOrder.h"
#include "core/FdIO.h"
#include "core/ThreadName.h"
#include "core/UniqueFd.h"
#include "support/SocketPair.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

using namespace tandrel;
using tandrel::test::SocketPair;
using namespace std::chrono_literals;

namespace {

TEST(ByteOrder, ValuesAndTheirBytes) {
    struct Case {
        std::uint32_t value;
        std::array<std::uint8_t, 4> big;
    };
    // 0x01020304 shows the order of the bytes. The values with bytes of 0x80 and above would come
    // out wrong if a signed char were widened with its sign.
    const Case cases[] = {
        {0, {0, 0, 0, 0}},
        {0x01020304, {1, 2, 3, 4}},
        {0xFFFFFF, {0, 0xFF, 0xFF, 0xFF}},
        {0x80000001, {0x80, 0, 0, 1}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        const std::array<std::uint8_t, 4> little{c.big[3], c.big[2], c.big[1], c.big[0]};
        std::vector<std::uint8_t> bytes;
        appendBigEndian32(bytes, c.value);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), c.big.begin())) << c.value;
        std::string text;
        appendLittleEndian32(text, c.value);
        // A char may be signed, in which case 0xFF would compare as -1 against 255; hence the
        // cast.
        EXPECT_TRUE(std::equal(text.begin(), text.end(), little.begin(),
                               [](char a, std::uint8_t b) { return std::uint8_t(a) == b; }))
            << c.value;
        EXPECT_EQ(loadBigEndian32(c.big.data()), c.value);
        EXPECT_EQ(loadLittleEndian32(text.data()), c.value);
    }
    // The port usbmuxd expects: the two bytes of 0x705F in network order.
    const std::uint16_t inNetworkOrder = toNetworkOrder16(0x705F);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&inNetworkOrder);
    EXPECT_EQ(raw[0], 0x70);
    EXPECT_EQ(raw[1], 0x5F);
}

TEST(FdIO, ReadExactlyCollectsMoreThanOneStepFromManyWrites) {
    SocketPair pair;
    // Three full steps and a remainder, so the buffer has to grow repeatedly and end on a partial
    // step.
    std::string sent(3 * fdio::readGrowthStep + 17, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 13);
    // Needs its own thread: once the socket buffer is full, writing waits for the reader.
    std::thread writer([&] {
        for (std::size_t at = 0; at < sent.size(); at += 1000)
            EXPECT_TRUE(fdio::writeAll(pair.b.get(), std::string_view(sent).substr(at, 1000)));
    });
    const auto got = fdio::readExactly(pair.a.get(), sent.size());
    // Joined before the first ASSERT, because returning with a joinable thread would terminate the
    // process.
    writer.join();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, sent);
}

TEST(FdIO, ReadExactlyFailsAtTheEndOfTheStreamAndAtTheDeadline) {
    SocketPair ended;
    ASSERT_TRUE(fdio::writeAll(ended.b.get(), "abc"));
    // Four bytes are wanted, but the stream ends after three.
    ended.b.reset();
    EXPECT_FALSE(fdio::readExactly(ended.a.get(), 4));

    SocketPair silent;
    ASSERT_TRUE(fdio::writeAll(silent.b.get(), "abc"));
    // The other end stays open here, so nothing but the deadline can end the read.
    EXPECT_FALSE(fdio::readExactly<std::vector<std::uint8_t>>(
        silent.a.get(), 4, std::chrono::steady_clock::now() + 50ms));
    // Asking for no bytes succeeds even on a stream that has ended.
    const auto nothing = fdio::readExactly(ended.a.get(), 0);
    ASSERT_TRUE(nothing);
    EXPECT_EQ(*nothing, "");
}

TEST(FdIO, WriteAllToAClosedPeerFailsWithoutASignal) {
    SocketPair pair;
    pair.b.reset();
    // An unhandled SIGPIPE would kill the test process, so getting a result back is part of the
    // check.
    EXPECT_FALSE(fdio::writeAll(pair.a.get(), std::string(100'000, 'x')));
}

TEST(FdIO, WriteAllWritesAFile) {
    test::TempDir dir;
    const auto file = dir / "out";
    {
        UniqueFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_TRUE(fd);
        // A regular file rejects socket-only calls such as send(), so this covers descriptors of
        // the other kind.
        ASSERT_TRUE(fdio::writeAll(fd.get(), "written whole"));
    }
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "written whole");
}

TEST(ThreadName, NamesFitTheKernelsFifteenBytes) {
    struct Case {
        std::string role;
        std::optional<std::uint64_t> number;
        std::string expected;
    };
    // "tdr-ctl-12345678" has 16 characters and loses its last digit. Linux refuses longer names
    // outright instead of shortening them.
    const Case cases[] = {
        {"usb", std::nullopt, "tdr-usb"},           {"usb", 3, "tdr-usb-3"},
        {"ctl", 123456, "tdr-ctl-123456"},          {"ctl", 12345678, "tdr-ctl-1234567"},
        {"localctl", std::nullopt, "tdr-localctl"},
    };
    for (const auto& c : cases) {
        std::string seen;
        // A new thread for each case keeps the test runner's own name and leaves no name from the
        // case before.
        std::thread([&] {
            if (c.number)
                nameThisThread(c.role, *c.number);
            else
                nameThisThread(c.role);
            char name[16] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            seen = name;
        }).join();
        EXPECT_EQ(seen, c.expected);
    }
}

} // namespace
