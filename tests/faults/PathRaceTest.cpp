// A local user who can write into the shared folder swaps a folder and a file with links out of
// it, as fast as the kernel lets them, while both roads read those very paths. No byte from
// outside may come out, and the files inside must still be served.
#include "http/FileHTTPServer.h"
#include "http/HTTPTestClient.h"
#include "support/EscapeFolder.h"
#include "usb/USBFileServer.h"
#include "usb/support/TestMuxd.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <thread>

using namespace tandrel;
using namespace tandrel::test;
namespace fs = std::filesystem;

namespace {

// How long both roads read while the swapping goes on; a fixed span, not a bound on anything.
constexpr auto raceTime = std::chrono::seconds(10);
// Enough requests to meet many swaps, few enough that the ports of closed connections last.
constexpr int maxHTTPRequests = 6000;
const std::string insideText = "inside-text";

// Each of these is, at any moment, either the file inside or a link out of the folder.
const std::string paths[] = {"dir/f.txt", "dir-swap/f.txt", "file.txt", "file-swap"};

struct Tally {
    int leaked = 0;
    int served = 0;
};

void count(Tally& tally, const std::string& bytes) {
    if (bytes.find(secretText) != std::string::npos)
        ++tally.leaked;
    else if (bytes.ends_with(insideText))
        ++tally.served;
}

// Exchanges two names over and over until told to stop.
void swapLoop(const fs::path& a, const fs::path& b, const std::atomic<bool>& stop) {
    while (!stop.load(std::memory_order_relaxed))
        ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
}

Tally raceHTTP(const fs::path& root, std::chrono::steady_clock::time_point end) {
    FileServerConfig config;
    config.root = root;
    config.auth = [](const std::string&, const std::string&) { return AuthOutcome::ok; };
    FileHTTPServer server(config);
    Tally tally;
    EXPECT_EQ(server.start(), std::nullopt);
    for (int i = 0; i < maxHTTPRequests && std::chrono::steady_clock::now() < end; ++i) {
        const auto answer =
            roundTrip(server.localPort(), "GET /files/" + paths[i % 4] +
                                              " HTTP/1.1\r\nX-Tandrel-Client-Id: "
                                              "p\r\nAuthorization: Bearer t\r\n\r\n");
        if (answer)
            count(tally, *answer);
    }
    server.stop();
    return tally;
}

Tally raceUSB(const fs::path& root, std::chrono::steady_clock::time_point end) {
    USBFileServer server(root, "SERVER", [] { return std::uint64_t{1}; });
    int pair[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    DeviceTunnel tunnel{UniqueFd(pair[0])};
    std::thread session([&server, fd = pair[1]] { server.serve(UniqueFd(fd)); });
    Tally tally;
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
        if (!tunnel.send(nlohmann::json{{"t", "usbGet"}, {"path", paths[i % 4]}}.dump()))
            break;
        const auto reply = tunnel.receive();
        if (!reply)
            break;
        const auto message = nlohmann::json::parse(*reply);
        if (message["t"] != "usbGetOk")
            continue;
        const auto bytes = tunnel.receiveRaw(message["length"].get<std::size_t>());
        if (!bytes)
            break;
        count(tally, *bytes);
    }
    tunnel.close();
    session.join();
    return tally;
}

TEST(PathRace, SwappedLinksNeverLeadOut) {
    TempDir dir;
    dir.write("secret.txt", secretText);
    dir.write("Outside/f.txt", secretText);
    dir.write("Share/dir/f.txt", insideText);
    dir.write("Share/file.txt", insideText);
    const auto root = dir / "Share";
    fs::create_directory_symlink("../Outside", root / "dir-swap");
    fs::create_symlink(dir / "secret.txt", root / "file-swap");
    if (::renameat2(AT_FDCWD, (root / "file.txt").c_str(), AT_FDCWD, (root / "file-swap").c_str(),
                    RENAME_EXCHANGE) != 0)
        GTEST_SKIP() << "no RENAME_EXCHANGE on this file system";

    std::atomic<bool> stop{false};
    std::thread folderSwapper(swapLoop, root / "dir", root / "dir-swap", std::cref(stop));
    std::thread fileSwapper(swapLoop, root / "file.txt", root / "file-swap", std::cref(stop));
    const auto end = std::chrono::steady_clock::now() + raceTime;
    Tally usb;
    std::thread usbRoad([&] { usb = raceUSB(root, end); });
    const Tally http = raceHTTP(root, end);
    usbRoad.join();
    stop = true;
    folderSwapper.join();
    fileSwapper.join();

    EXPECT_EQ(http.leaked, 0);
    EXPECT_EQ(usb.leaked, 0);
    EXPECT_GT(http.served, 0);
    EXPECT_GT(usb.served, 0);
}

} // namespace
