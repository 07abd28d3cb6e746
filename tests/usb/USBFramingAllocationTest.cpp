// The frame reader's memory follows the bytes that arrive, not the length a peer announces.
// Every allocation of this program passes through the counting operator new below.
#include "core/UniqueFd.h"
#include "usb/USBFraming.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace {

std::atomic<std::size_t> largestAllocation{0};

} // namespace

void* operator new(std::size_t size) {
    auto seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// The replacement pair is malloc and free; GCC sees only the standard names and would warn.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace tandrel {
namespace {

TEST(USBFramingAllocation, AnAnnouncedLengthIsNotAllocatedBeforeItsBytesArrive) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    UniqueFd mac(fds[0]), device(fds[1]);
    // The largest frame, announced, followed by a hundred bytes and the end of the stream.
    const std::string sent = std::string("\0\xff\xff\xff", 4) + std::string(100, 'x');
    ASSERT_EQ(::send(device.get(), sent.data(), sent.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(sent.size()));
    device.reset();

    largestAllocation = 0;
    const auto result = readFrame(mac.get());
    const std::size_t largest = largestAllocation;
    ASSERT_TRUE(std::holds_alternative<USBProtocolError>(result));
    EXPECT_EQ(std::get<USBProtocolError>(result), USBProtocolError::io());
    EXPECT_LT(largest, std::size_t{1} << 20);
}

TEST(USBFramingAllocation, AFrameThatArrivesWholeIsReadWhole) {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    UniqueFd mac(fds[0]), device(fds[1]);
    std::string payload(300'000, '\0');
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<char>(i * 7);
    std::thread writer([&] { EXPECT_FALSE(writeFrame(payload, device.get())); });
    const auto result = readFrame(mac.get());
    writer.join();
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), payload);
}

} // namespace
} // namespace tandrel
