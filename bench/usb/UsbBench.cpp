#include "support/TempDir.h"
#include "usb/USBDevicePort.h"
#include "usb/USBFileServer.h"
#include "usb/USBMuxClient.h"
#include "usb/support/TestMuxd.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace tandrel;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t chunk = 262'144;

// Reads and discards `total` bytes; false if the stream ends early.
bool drain(int fd, std::int64_t total) {
    std::string buffer(chunk, '\0');
    while (total > 0) {
        ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got <= 0)
            return false;
        total -= got;
    }
    return true;
}

void copyFile(const std::string& path, int to) {
    UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    std::string buffer(chunk, '\0');
    for (;;) {
        ssize_t got = ::read(file.get(), buffer.data(), buffer.size());
        if (got <= 0 ||
            writeAll(std::string_view(buffer.data(), static_cast<std::size_t>(got)), to))
            return;
    }
}

double plainCopy(const std::string& path, std::int64_t size) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        return 0;
    UniqueFd sender(fds[0]), receiver(fds[1]);
    auto begin = Clock::now();
    std::thread writer(copyFile, path, sender.get());
    bool ok = drain(receiver.get(), size);
    writer.join();
    std::chrono::duration<double> seconds = Clock::now() - begin;
    return ok ? static_cast<double>(size) / seconds.count() : 0;
}

double throughTunnel(const std::string& root, std::int64_t size) {
    test::TestMuxd muxd;
    test::TestDevice device;
    muxd.setDevices({{1, "BENCH", "USB", device.endpoint()}});
    ::setenv("USBMUXD_SOCKET_ADDRESS", muxd.address().c_str(), 1);

    auto begin = Clock::now();
    auto connected = USBMuxClient::connect(1, usbDevicePort);
    if (!std::holds_alternative<UniqueFd>(connected)) {
        std::fprintf(stderr, "connect: %s\n", std::get<MuxError>(connected).description().c_str());
        return 0;
    }
    UniqueFd far = device.accept();
    std::thread session([&, tunnel = std::move(std::get<UniqueFd>(connected))]() mutable {
        USBFileServer server(root, "bench", [] { return std::uint64_t{1}; });
        server.serve(std::move(tunnel));
    });
    test::DeviceTunnel tunnel(std::move(far));
    bool ok = tunnel.send(R"({"t":"usbGet","path":"big.bin"})");
    auto reply = tunnel.receive();
    ok = ok && reply && nlohmann::json::parse(*reply).value("length", std::int64_t{-1}) == size &&
         drain(tunnel.fd(), size);
    std::chrono::duration<double> seconds = Clock::now() - begin;
    tunnel.close();
    session.join();
    return ok ? static_cast<double>(size) / seconds.count() : 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t mebibytes = argc > 1 ? std::atoll(argv[1]) : 1024;
    const std::int64_t size = mebibytes << 20;
    test::TempDir root;
    {
        std::string block(1 << 20, '\0');
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 131 + 7);
        UniqueFd file(::open((root / "big.bin").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        for (std::int64_t i = 0; i < mebibytes; ++i)
            if (::write(file.get(), block.data(), block.size()) !=
                static_cast<ssize_t>(block.size()))
                return 1;
    }
    const std::string path = (root / "big.bin").string();

    plainCopy(path, size); // warms the page cache
    double best[2] = {0, 0};
    for (int round = 0; round < 3; ++round) {
        best[0] = std::max(best[0], plainCopy(path, size));
        best[1] = std::max(best[1], throughTunnel(root.path().string(), size));
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double mib = 1024.0 * 1024.0;
    std::printf("file size:          %lld MiB\n", static_cast<long long>(mebibytes));
    std::printf("plain socket pair:  %.0f MiB/s\n", best[0] / mib);
    std::printf("usbmuxd tunnel:     %.0f MiB/s\n", best[1] / mib);
    std::printf("ratio:              %.2f (goal >= 0.80)\n", best[0] > 0 ? best[1] / best[0] : 0);
    std::printf("peak RSS:           %.1f MiB (goal < 32)\n", usage.ru_maxrss / 1024.0);
    return best[0] > 0 && best[1] > 0 ? 0 : 1;
}
