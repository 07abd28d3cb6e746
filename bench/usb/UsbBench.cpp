// One file served again and again by two servers taking turns (A, B, B, A, ...): a plain server
// on a Unix socket pair (read 256 KiB from the file, write it, the client drains), and the USB
// file server through a tunnel opened by USBMuxClient via the test usbmuxd, whose splice carries
// every byte to a test device that drains them. Each pair gives a ratio (tunnel / plain).
#include "support/TempDir.h"
#include "usb/USBDevicePort.h"
#include "usb/USBFileServer.h"
#include "usb/USBMuxClient.h"
#include "usb/support/TestMuxd.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tandrel;
using Clock = std::chrono::steady_clock;

namespace {

// The read size the USB protocol fixes for its chunks, used by both servers and both clients.
constexpr std::size_t chunk = 262'144;

struct Transfer {
    double seconds = 0;    // request sent to last byte drained
    double serverCpu = 0;  // CPU seconds of the serving thread
    double processCpu = 0; // CPU seconds of the whole process: server, daemon and client
    bool ok = false;
};

double threadCpu(std::thread& thread) {
    clockid_t clock;
    timespec now{};
    if (::pthread_getcpuclockid(thread.native_handle(), &clock) != 0 ||
        ::clock_gettime(clock, &now) != 0)
        return 0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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

// The peer: what a plain server does for each one-byte request, with the same chunk size.
// With `zeroCopy`, sendfile in chunks of the same size instead of read and write.
void plainServer(const std::string& path, int fd, bool zeroCopy) {
    std::string buffer(chunk, '\0');
    char request;
    while (::read(fd, &request, 1) == 1) {
        UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        for (;;) {
            ssize_t got;
            if (zeroCopy) {
                got = ::sendfile(fd, file.get(), nullptr, chunk);
            } else {
                got = ::read(file.get(), buffer.data(), buffer.size());
                if (got > 0 &&
                    writeAll(std::string_view(buffer.data(), static_cast<std::size_t>(got)), fd))
                    got = -1;
            }
            if (got <= 0)
                break;
        }
    }
}

class PlainArm {
  public:
    PlainArm(const std::string& path, bool zeroCopy) {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            std::abort();
        server_ = UniqueFd(fds[0]);
        client_ = UniqueFd(fds[1]);
        thread_ = std::thread(plainServer, path, server_.get(), zeroCopy);
    }
    ~PlainArm() {
        ::shutdown(client_.get(), SHUT_RDWR);
        thread_.join();
    }

    Transfer run(std::int64_t size) {
        Transfer t;
        const double cpu = threadCpu(thread_);
        const auto begin = Clock::now();
        t.ok = ::write(client_.get(), "g", 1) == 1 && drain(client_.get(), size);
        t.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        t.serverCpu = threadCpu(thread_) - cpu;
        return t;
    }

  private:
    UniqueFd server_, client_;
    std::thread thread_;
};

// One session for the whole run; each transfer is one versioned usbGet, as devices ask, ending
// with its usbGetDone.
class TunnelArm {
  public:
    explicit TunnelArm(const std::string& root) {
        muxd_.setDevices({{1, "BENCH", "USB", device_.endpoint()}});
        ::setenv("USBMUXD_SOCKET_ADDRESS", muxd_.address().c_str(), 1);
        auto connected = USBMuxClient::connect(1, usbDevicePort);
        if (!std::holds_alternative<UniqueFd>(connected)) {
            std::fprintf(stderr, "connect: %s\n",
                         std::get<MuxError>(connected).description().c_str());
            std::exit(1);
        }
        tunnel_.emplace(device_.accept());
        thread_ = std::thread([root, fd = std::move(std::get<UniqueFd>(connected))]() mutable {
            USBFileServer server(root, "bench", [] { return std::uint64_t{1}; });
            server.serve(std::move(fd));
        });
    }
    ~TunnelArm() {
        tunnel_->close();
        thread_.join();
    }

    Transfer run(std::int64_t size) {
        Transfer t;
        const double cpu = threadCpu(thread_);
        const auto begin = Clock::now();
        t.ok = tunnel_->send(R"({"t":"usbGet","path":"big.bin"})");
        const auto reply = t.ok ? tunnel_->receive() : std::nullopt;
        t.ok = reply && nlohmann::json::parse(*reply).value("length", std::int64_t{-1}) == size &&
               drain(tunnel_->fd(), size);
        t.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        t.serverCpu = threadCpu(thread_) - cpu;
        return t;
    }

  private:
    test::TestMuxd muxd_;
    test::TestDevice device_;
    std::optional<test::DeviceTunnel> tunnel_;
    std::thread thread_;
};

double processCpu() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t mebibytes = argc > 1 ? std::atoll(argv[1]) : 1024;
    const int pairs = argc > 2 ? std::atoi(argv[2]) : 7;
    const bool zeroCopyPeer = argc > 3 && std::string(argv[3]) == "sendfile";
    if (mebibytes < 1 || pairs < 1) {
        std::fprintf(stderr, "usage: usb_bench [MiB per transfer] [pairs] [plain|sendfile]\n");
        return 2;
    }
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

    PlainArm plain((root / "big.bin").string(), zeroCopyPeer);
    TunnelArm tunnel(root.path().string());
    // One untimed transfer each: the page cache, the socket buffers, the first allocations.
    if (!plain.run(size).ok || !tunnel.run(size).ok) {
        std::fprintf(stderr, "warm-up transfer failed\n");
        return 1;
    }

    const double mib = 1024.0 * 1024.0, gib = mib * 1024.0;
    std::vector<double> ratios, plainRates, tunnelRates, plainCpu, tunnelCpu, plainAll, tunnelAll;
    for (int pair = 0; pair < pairs; ++pair) {
        // A, B in even pairs, B, A in odd ones.
        Transfer a, b;
        const auto timed = [&](auto& arm) {
            const double cpu = processCpu();
            Transfer t = arm.run(size);
            t.processCpu = processCpu() - cpu;
            return t;
        };
        if (pair % 2 == 0) {
            a = timed(plain);
            b = timed(tunnel);
        } else {
            b = timed(tunnel);
            a = timed(plain);
        }
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "pair %d: a transfer failed\n", pair + 1);
            return 1;
        }
        const double rateA = static_cast<double>(size) / a.seconds;
        const double rateB = static_cast<double>(size) / b.seconds;
        plainRates.push_back(rateA);
        tunnelRates.push_back(rateB);
        ratios.push_back(rateB / rateA);
        plainCpu.push_back(a.serverCpu * gib / static_cast<double>(size));
        tunnelCpu.push_back(b.serverCpu * gib / static_cast<double>(size));
        plainAll.push_back(a.processCpu * gib / static_cast<double>(size));
        tunnelAll.push_back(b.processCpu * gib / static_cast<double>(size));
        std::printf("pair %2d: plain %6.0f MiB/s  tunnel %6.0f MiB/s  ratio %.3f\n", pair + 1,
                    rateA / mib, rateB / mib, rateB / rateA);
    }

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("transfer size:      %lld MiB, %d pairs, peer: %s\n",
                static_cast<long long>(mebibytes), pairs,
                zeroCopyPeer ? "sendfile 256 KiB" : "read+write 256 KiB");
    std::printf("plain socket pair:  %.0f MiB/s (median)\n", median(plainRates) / mib);
    std::printf("usbmuxd tunnel:     %.0f MiB/s (median)\n", median(tunnelRates) / mib);
    std::printf("ratio:              %.3f median, %.3f min, %.3f max (goal >= 1.0)\n",
                median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf("server CPU per GiB: plain %.3f s, tunnel %.3f s (medians)\n", median(plainCpu),
                median(tunnelCpu));
    std::printf(
        "all CPU per GiB:    plain %.3f s, tunnel %.3f s (medians; server, daemon, client)\n",
        median(plainAll), median(tunnelAll));
    std::printf("peak RSS:           %.1f MiB (whole process, goal < 32)\n",
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
