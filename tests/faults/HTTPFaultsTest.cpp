// The file server under load and faults, over real loopback sockets.
#include "core/UniqueFd.h"
#include "http/FileHTTPServer.h"
#include "http/HTTPTestClient.h"
#include "support/Eventually.h"
#include "support/HeldFuseFolder.h"
#include "support/InNamespaces.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <string_view>
#include <sys/fanotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>

using namespace tandrel;
using namespace tandrel::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string credentials = "X-Tandrel-Client-Id: phone\r\nAuthorization: Bearer t\r\n";

std::string get(const std::string& path, const std::string& extra = "") {
    return "GET /files/" + path + " HTTP/1.1\r\n" + credentials + extra + "\r\n";
}

FileServerConfig configFor(const fs::path& root) {
    FileServerConfig config;
    config.root = root;
    config.auth = [](const std::string& id, const std::string& token) {
        return id == "phone" && token == "t" ? AuthOutcome::ok : AuthOutcome::fail;
    };
    config.transferActivity = std::make_shared<TransferActivity>();
    return config;
}

std::string pattern(std::size_t size) {
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>('a' + (i * 7) % 26);
    return data;
}

// Threads of this process whose names start with `prefix`.
std::size_t threadsNamed(std::string_view prefix) {
    std::size_t count = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        count += name.starts_with(prefix) ? 1 : 0;
    }
    return count;
}

TEST(HTTPFaults, FiveHundredIdleConnectionsDoNotStallADownload) {
    // Each idle connection costs two descriptors in this process.
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ASSERT_GE(limit.rlim_cur, 1200u);

    TempDir dir;
    const auto data = pattern(8 << 20);
    dir.write("Share/big.bin", data);
    // All from one address here, so the cap per address is lifted to the total's.
    FileHTTPServer server(configFor(dir / "Share"), FileHTTPServer::defaultHeadTimeout,
                          FileHTTPServer::defaultSendTimeout,
                          FileServerLimits{.maxPerSource = 512});
    ASSERT_EQ(server.start(), std::nullopt);

    std::vector<std::unique_ptr<HTTPTestClient>> idle;
    for (int i = 0; i < 500; ++i) {
        idle.push_back(std::make_unique<HTTPTestClient>(server.localPort()));
        ASSERT_TRUE(idle.back()->connected()) << i;
        // Half of them start a head and never finish it.
        if (i % 2) {
            ASSERT_TRUE(idle.back()->send("GET /files/big.bin HTTP/1.1\r\n"));
        }
    }
    const auto answer = roundTrip(server.localPort(), get("big.bin"));
    ASSERT_TRUE(answer);
    const auto response = parseResponse(*answer);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(response->body == data);

    // The idle ones are still served once they speak.
    ASSERT_TRUE(idle[0]->send(get("big.bin", "Range: bytes=0-9\r\n")));
    idle[0]->finishSending();
    const auto late = idle[0]->readToEnd();
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->ends_with("\r\n\r\n" + data.substr(0, 10)));
}

TEST(HTTPFaults, AReaderThatStopsMidBodyIsDroppedAtTheSendTimeOut) {
    TempDir dir;
    const std::size_t size = 32 << 20;
    dir.write("Share/big.bin", pattern(size));
    auto config = configFor(dir / "Share");
    const auto transfers = config.transferActivity;
    FileHTTPServer server(config, 5s, 500ms);
    ASSERT_EQ(server.start(), std::nullopt);

    HTTPTestClient stalled(server.localPort(), 4096);
    ASSERT_TRUE(stalled.send(get("big.bin")));
    ASSERT_FALSE(stalled.read(1000).empty());
    ASSERT_TRUE(eventually([&] { return transfers->depth() == 1; }));
    // It reads nothing more: the server ends the transfer at the send time-out.
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(eventually([&] { return transfers->depth() == 0; }));
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    const auto rest = stalled.readToEnd();
    ASSERT_TRUE(rest);
    EXPECT_LT(rest->size(), size);

    // Others are served afterwards.
    dir.write("Share/small.txt", "small");
    const auto answer = roundTrip(server.localPort(), get("small.txt"));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->ends_with("\r\n\r\nsmall"));
}

// "é/../" over and over against a large folder: the walk of that path runs on an open worker,
// after its token check on the queue. Its reading of the large directory is held here (the test
// decides that open, through fanotify) while another download runs to its end; it is answered
// after.
TEST(HTTPFaults, AHostilePathDoesNotHoldUpOtherDownloads) {
    TempDir dir;
    for (int i = 0; i < 30000; ++i)
        dir.write("Share/camera-import/IMG_" + std::to_string(i) + ".JPG", "");
    dir.write("Share/camera-import/first.jpg", "first");
    const auto data = pattern(1 << 20);
    dir.write("Share/other.bin", data);

    FileHTTPServer server(configFor(dir / "Share"));
    ASSERT_EQ(server.start(), std::nullopt);
    // Declared after the server, so that closing it lets any open it holds go on before the
    // server waits for its workers.
    UniqueFd gate(::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY));
    if (!gate)
        GTEST_SKIP() << "no fanotify permission events here: " << std::strerror(errno);
    ASSERT_EQ(::fanotify_mark(gate.get(), FAN_MARK_ADD, FAN_OPEN_PERM | FAN_ONDIR, AT_FDCWD,
                              (dir / "Share/camera-import").c_str()),
              0);

    std::string path = "camera-import/";
    for (int i = 0; i < 1500; ++i)
        path += "%C3%A9/../";
    HTTPTestClient hostile(server.localPort());
    ASSERT_TRUE(
        hostile.send("GET /files/" + path + "first.jpg HTTP/1.1\r\n" + credentials + "\r\n"));
    pollfd opening{gate.get(), POLLIN, 0};
    ASSERT_EQ(::poll(&opening, 1, 60000), 1);
    fanotify_event_metadata event{};
    ASSERT_EQ(::read(gate.get(), &event, sizeof event), static_cast<ssize_t>(sizeof event));
    const UniqueFd opened(event.fd);

    const auto answer = roundTrip(server.localPort(), get("other.bin"));
    ASSERT_TRUE(answer);
    const auto response = parseResponse(*answer);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->body == data);

    const fanotify_response allow{event.fd, FAN_ALLOW};
    ASSERT_EQ(::write(gate.get(), &allow, sizeof allow), static_cast<ssize_t>(sizeof allow));
    gate.reset();
    const auto late = hostile.readToEnd(120s);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->ends_with("\r\n\r\nfirst"));
}

TEST(HTTPFaults, TheSharedFolderDeletedAndRecreatedWhileServing) {
    TempDir dir;
    const auto root = dir / "Share";
    dir.write("Share/a.txt", "first");
    FileHTTPServer server(configFor(root));
    ASSERT_EQ(server.start(), std::nullopt);
    const auto body = [&](const std::string& path) -> std::optional<std::string> {
        auto answer = roundTrip(server.localPort(), get(path));
        if (!answer)
            return std::nullopt;
        auto response = parseResponse(*answer);
        return response ? std::optional(response->statusLine + "|" + response->body) : std::nullopt;
    };
    EXPECT_EQ(body("a.txt"), "HTTP/1.1 200 OK|first");

    // A download in flight when the folder goes keeps its open file.
    dir.write("Share/big.bin", pattern(16 << 20));
    HTTPTestClient inFlight(server.localPort());
    ASSERT_TRUE(inFlight.send(get("big.bin")));
    ASSERT_FALSE(inFlight.read(100).empty());
    fs::remove_all(root);
    EXPECT_EQ(body("a.txt"), "HTTP/1.1 404 Not Found|Not Found");
    const auto rest = inFlight.readToEnd();
    ASSERT_TRUE(rest);

    // A folder of the same name made later is the shared folder again.
    dir.write("Share/a.txt", "second");
    EXPECT_EQ(body("a.txt"), "HTTP/1.1 200 OK|second");
    fs::remove_all(root);
    fs::create_symlink(dir / "elsewhere", root);
    dir.write("elsewhere/a.txt", "third");
    EXPECT_EQ(body("a.txt"), "HTTP/1.1 200 OK|third");
}

// A shared folder on a file system that hangs (a network share, a FUSE daemon stuck): while
// every call into it waits, a stranger is still refused at once and a download already under way
// on the same queue runs to its end; the request for a file in it waits on an open worker, and
// is answered once the file system answers.
TEST(HTTPFaults, AFolderOnAFileSystemThatHangsHoldsUpOnlyItsOwnRequests) {
    TempDir dir;
    const auto data = pattern(16 << 20);
    const auto seen = inNamespaces(CLONE_NEWNS, [&]() -> std::string {
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "cannot mount";
        HeldFuseFolder folder(dir / "Share", {{"a.bin", data}, {"b.txt", "bravo"}});
        if (!folder.failure().empty())
            return "cannot mount";
        FileHTTPServer server(configFor(folder.root()), FileHTTPServer::defaultHeadTimeout,
                              FileHTTPServer::defaultSendTimeout, FileServerLimits{.queues = 1});
        if (server.start())
            return "cannot listen";
        std::string out;
        HTTPTestClient reader(server.localPort(), 4096);
        reader.send(get("a.bin"));
        auto received = reader.read(1000);
        folder.hold("a.bin");
        HTTPTestClient waiting(server.localPort());
        waiting.send(get("b.txt"));
        out += folder.waitHeld() ? "b.txt waits\n" : "nothing waits\n";
        for (const auto* credentials : {"", "X-Tandrel-Client-Id: phone\r\n"}) {
            const auto refused =
                roundTrip(server.localPort(),
                          "GET /files/b.txt HTTP/1.1\r\n" + std::string(credentials) + "\r\n");
            const auto response = refused ? parseResponse(*refused) : std::nullopt;
            out += "stranger: " + (response ? response->statusLine : "no answer") + "\n";
        }
        const auto rest = reader.readToEnd(60s);
        const auto whole = rest ? parseResponse(received + *rest) : std::nullopt;
        out += whole && whole->body == data ? "a.bin whole\n" : "a.bin cut\n";
        folder.release();
        const auto late = waiting.readToEnd(60s);
        const auto answer = late ? parseResponse(*late) : std::nullopt;
        out += "b.txt: " + (answer ? answer->statusLine + "|" + answer->body : "no answer");
        return out;
    });
    if (!seen || *seen == "cannot mount")
        GTEST_SKIP() << "this machine does not let the test mount a FUSE file system of its own";
    EXPECT_EQ(*seen, "b.txt waits\nstranger: HTTP/1.1 401 Unauthorized\n"
                     "stranger: HTTP/1.1 401 Unauthorized\na.bin whole\n"
                     "b.txt: HTTP/1.1 200 OK|bravo");
}

// A FUSE mount below the shared folder stops answering while one of its files is being
// downloaded: that download's reads wait off the queue that moves its bytes, so a download of a
// local file on the same queue runs to its end meanwhile. Once the file system answers again the
// first download goes on to its end, and the server, once gone, leaves no thread behind.
TEST(HTTPFaults, AFileOnAFileSystemThatHangsMidDownloadHoldsUpOnlyItsOwnDownload) {
    TempDir dir;
    const auto remote = pattern(16 << 20);
    const auto local = pattern((8 << 20) + 5);
    dir.write("Share/local.bin", local);
    const auto seen = inNamespaces(CLONE_NEWNS, [&]() -> std::string {
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "cannot mount";
        HeldFuseFolder folder(dir / "Share/mounted", {{"a.bin", remote}});
        if (!folder.failure().empty())
            return "cannot mount";
        auto config = configFor(dir / "Share");
        const auto transfers = config.transferActivity;
        std::string out;
        {
            FileHTTPServer server(config, FileHTTPServer::defaultHeadTimeout,
                                  FileHTTPServer::defaultSendTimeout,
                                  FileServerLimits{.queues = 1});
            if (server.start())
                return "cannot listen";
            HTTPTestClient reader(server.localPort(), 4096);
            reader.send(get("mounted/a.bin"));
            const auto received = reader.read(1000);
            folder.hold();
            // The reader takes what the server sends until the server's next read of the file
            // waits on the file system.
            std::optional<std::string> rest;
            std::thread reading([&] { rest = reader.readToEnd(600s); });
            out += folder.waitHeld(600s) ? "a.bin held\n" : "nothing held\n";
            HTTPTestClient other(server.localPort());
            other.send(get("local.bin"));
            const auto answer = other.readToEnd(120s);
            const auto response = answer ? parseResponse(*answer) : std::nullopt;
            out += response && response->body == local ? "local.bin whole\n" : "local.bin cut\n";
            folder.release();
            reading.join();
            const auto whole = rest ? parseResponse(received + *rest) : std::nullopt;
            out += whole && whole->body == remote ? "a.bin whole\n" : "a.bin cut\n";
            out += "transfers: " + std::to_string(transfers->depth()) + "\n";
        }
        const bool ended = eventually([] { return threadsNamed("tdr-http") == 0; });
        out += ended ? "nothing left" : "threads left";
        return out;
    });
    if (!seen || *seen == "cannot mount")
        GTEST_SKIP() << "this machine does not let the test mount a FUSE file system of its own";
    EXPECT_EQ(*seen, "a.bin held\nlocal.bin whole\na.bin whole\ntransfers: 0\nnothing left");
}

// A file on a FUSE mount read off the queue keeps the ends of a file sent from it: one that
// shrinks mid-download ends its stream as sent in full (and is logged so), one whose reads start
// failing ends it as failed (not logged); either way the client gets what came before and the
// transfer ends.
TEST(HTTPFaults, AFileOffALocalFileSystemThatShrinksOrFailsMidDownloadEndsItsStream) {
    const auto data = pattern(16 << 20);
    for (const bool failing : {false, true}) {
        TempDir dir;
        const auto seen = inNamespaces(CLONE_NEWNS, [&]() -> std::string {
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return "cannot mount";
            HeldFuseFolder folder(dir / "Share", {{"a.bin", data}});
            if (!folder.failure().empty())
                return "cannot mount";
            LogRecorder log;
            auto config = configFor(folder.root());
            config.onLog = log.sink();
            const auto transfers = config.transferActivity;
            FileHTTPServer server(config);
            if (server.start())
                return "cannot listen";
            HTTPTestClient reader(server.localPort(), 4096);
            reader.send(get("a.bin"));
            const auto received = reader.read(1000);
            if (failing)
                folder.failReads("a.bin");
            else
                folder.shrink("a.bin", 1 << 20);
            const auto rest = reader.readToEnd(600s);
            const auto response = rest ? parseResponse(received + *rest) : std::nullopt;
            const bool prefix =
                response && response->body.size() < data.size() && data.starts_with(response->body);
            std::string out = prefix ? "cut short" : "not a prefix";
            out += log.countStartingWith("HTTP 200 a.bin") == 1 ? ", logged" : ", not logged";
            out += ", transfers: " + std::to_string(transfers->depth());
            return out;
        });
        if (!seen || *seen == "cannot mount")
            GTEST_SKIP()
                << "this machine does not let the test mount a FUSE file system of its own";
        EXPECT_EQ(*seen, failing ? "cut short, not logged, transfers: 0"
                                 : "cut short, logged, transfers: 0");
    }
}

} // namespace
