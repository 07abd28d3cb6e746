// The whole USB road: a device's byte stream down a tunnel into USBFileServer over a fixture
// folder with secrets next to it. The target fails if a single byte of a file outside the folder
// is sent, or if the session does not end once the device's stream ends.
#include "FuzzSupport.h"
#include "core/ByteOrder.h"
#include "usb/USBFileServer.h"
#include "usb/USBFraming.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <sys/socket.h>
#include <unistd.h>

using namespace tandrel;

namespace {

std::string readAll(int fd) {
    std::string out;
    char chunk[65536];
    for (;;) {
        const auto n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0)
            return out;
        out.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string session(std::string_view deviceBytes) {
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        std::abort();
    UniqueFd device(pair[0]);
    USBFileServer server(fuzz::escapeFixture().root, "SERVER", [] { return std::uint64_t{7}; },
                         {std::chrono::milliseconds(2000), std::chrono::milliseconds(2000)});
    server.transferActivity = std::make_shared<TransferActivity>();
    auto reader = std::async(std::launch::async, [fd = device.get(), deviceBytes] {
        (void)writeAll(deviceBytes, fd);
        ::shutdown(fd, SHUT_WR);
        return readAll(fd);
    });
    server.serve(UniqueFd(pair[1]));
    if (reader.wait_for(std::chrono::seconds(8)) != std::future_status::ready) {
        std::fprintf(stderr, "the session did not end\n");
        std::abort();
    }
    return reader.get();
}

std::string frame(const std::string& json) {
    std::string out;
    appendBigEndian32(out, static_cast<std::uint32_t>(json.size()));
    return out + json;
}

void checkFixtureServed() {
    static const bool checked = [] {
        const auto answer = session(frame(R"({"t":"usbGet","path":"a.txt"})"));
        if (answer.find("alpha") == std::string::npos) {
            std::fprintf(stderr, "fixture not served\n");
            std::abort();
        }
        return true;
    }();
    (void)checked;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkFixtureServed();
    const auto answer = session(std::string_view(reinterpret_cast<const char*>(data), size));
    if (answer.find(fuzz::secretByte) != std::string::npos) {
        std::fprintf(stderr, "sent bytes from outside the folder\n");
        std::abort();
    }
    return 0;
}
