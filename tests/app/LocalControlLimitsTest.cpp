// The local control socket under descriptor pressure and under a crowd of its own user's
// connections, and a client facing an instance that never answers.
#include "app/LocalControlServer.h"
#include "support/DaemonProcess.h"
#include "support/LogRecorder.h"
#include "support/ManualExecutor.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace tandrel;
using namespace tandrel::test;
using namespace std::chrono_literals;

namespace {

// A socket that listens at `path` and never accepts: the instance is there but stuck.
int stuckListener(const std::filesystem::path& path) {
    // The folder gets mode 0700 because the client refuses a runtime folder that others may enter,
    // and the test would then see that refusal instead of a timeout.
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The kernel completes a connect while the backlog has room, even though accept is never
    // called. The client therefore gets through and can send its request, then waits in vain. The
    // caller owns the returned descriptor and closes it.
    EXPECT_EQ(::listen(fd, 4), 0);
    return fd;
}

// Returns the text without its newline, or whatever arrived so far on timeout, end of stream or
// error. Polling in slices of 50 ms lets the deadline be checked between waits, and reading byte
// by byte leaves anything after the newline unread.
std::string readLine(int fd, std::chrono::milliseconds timeout) {
    std::string line;
    const auto until = std::chrono::steady_clock::now() + timeout;
    char c = 0;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        if (::read(fd, &c, 1) != 1 || c == '\n')
            return line;
        line += c;
    }
    return line;
}

TEST(LocalControlLimits, AcceptFailuresPauseAndTheServerAnswersOnceDescriptorsAreBack) {
    TempDir dir;
    auto mainThread = std::make_shared<ManualExecutor>();
    LogRecorder log;
    bool handled = false;
    auto opened = LocalControlServer::open(
        dir / "control", mainThread,
        [&](const nlohmann::json&, std::function<void(nlohmann::json)> reply) {
            handled = true;
            reply({{"ok", true}});
        },
        log.sink(), LocalControlLimits{.acceptPause = 20ms});
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<LocalControlServer>>(opened));
    auto server = std::get<std::shared_ptr<LocalControlServer>>(opened);

    // Every descriptor number under a small limit is taken before the client connects.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    rlimit small = saved;
    small.rlim_cur = static_cast<rlim_t>(client) + 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &small), 0);
    std::vector<int> fillers;
    for (int fd; (fd = ::fcntl(client, F_DUPFD_CLOEXEC, 0)) >= 0;)
        fillers.push_back(fd);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", server->socketPath().c_str());
    const bool connected =
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const bool noticed = log.waitFor("Local control accept failed: Too many open files");
    for (const int fd : fillers)
        ::close(fd);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(connected);
    EXPECT_TRUE(noticed);

    const std::string request = "{\"cmd\":\"status\"}\n";
    ASSERT_EQ(::write(client, request.data(), request.size()),
              static_cast<ssize_t>(request.size()));
    EXPECT_TRUE(mainThread->runUntil([&] { return handled; }));
    EXPECT_EQ(readLine(client, 10s), R"({"ok":true})");
    ::close(client);
    server->stop();
    // The failure is told once, not once per attempt.
    EXPECT_EQ(log.count("Local control accept failed: Too many open files"), 1u);
}

// A client of this user connected to `path`, or -1.
int connectTo(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the server has closed `fd`, waiting at most `timeout` for it.
bool closedByServer(int fd, std::chrono::milliseconds timeout) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return false;
    char byte = 0;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

// A connection that sends no request is closed after the idle limit; a subscription, which
// only listens, is not.
TEST(LocalControlLimits, AnIdleConnectionIsClosedAndASubscriberIsNot) {
    EXPECT_EQ(LocalControlLimits{}.idleLimit, 30s);
    TempDir dir;
    auto mainThread = std::make_shared<ManualExecutor>();
    auto opened = LocalControlServer::open(
        dir / "control", mainThread,
        [](const nlohmann::json&, std::function<void(nlohmann::json)> reply) {
            reply({{"ok", true}});
        },
        {}, LocalControlLimits{.idleLimit = 300ms});
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<LocalControlServer>>(opened));
    auto server = std::get<std::shared_ptr<LocalControlServer>>(opened);
    std::shared_ptr<LocalStream> stream;
    server->setStreamHandler([&](std::shared_ptr<LocalStream> s) { stream = std::move(s); });

    const int subscriber = connectTo(server->socketPath());
    ASSERT_GE(subscriber, 0);
    const std::string subscribe = "{\"cmd\":\"subscribe\"}\n";
    ASSERT_EQ(::write(subscriber, subscribe.data(), subscribe.size()),
              static_cast<ssize_t>(subscribe.size()));
    ASSERT_TRUE(mainThread->runUntil([&] { return stream != nullptr; }));
    const int idle = connectTo(server->socketPath());
    ASSERT_GE(idle, 0);

    EXPECT_TRUE(closedByServer(idle, 30s));
    // The subscriber has waited longer than the idle one and still gets what is pushed.
    EXPECT_EQ(stream->push("{\"seq\":1}"), LocalStream::Push::queued);
    EXPECT_EQ(readLine(subscriber, 10s), "{\"seq\":1}");
    ::close(idle);
    ::close(subscriber);
    server->stop();
}

// A crowd of connections that send nothing cannot keep tandrelctl out: at the cap, the one that
// has waited longest gives its place.
TEST(LocalControlLimits, ACrowdAtTheCapGivesWayToTandrelctl) {
    EXPECT_EQ(LocalControlLimits{}.maxConnections, 128u);
    DaemonProcess daemon;
    ASSERT_TRUE(daemon.start()) << daemon.stderrText();
    std::vector<int> crowd;
    for (int i = 0; i < 200; ++i) {
        const int fd = connectTo(daemon.runtime() / "tandrel/control.sock");
        ASSERT_GE(fd, 0) << i;
        crowd.push_back(fd);
    }
    const auto status = daemon.ctl("status");
    EXPECT_EQ(status.exitCode, 0) << status.out;
    EXPECT_NE(status.out.find("Sharing:  yes"), std::string::npos) << status.out;
    // The oldest ones gave their places, to the rest of the crowd and to tandrelctl.
    for (std::size_t i = 0; i < 200 - 128 + 1; ++i)
        EXPECT_TRUE(closedByServer(crowd[i], 30s)) << i;
    EXPECT_TRUE(daemon.logged("Closed an idle local control connection to make room for another: "
                              "128 open"))
        << daemon.stderrText();
    for (const int fd : crowd)
        ::close(fd);
}

TEST(LocalControlLimits, AnInstanceThatNeverAnswersFailsTheRequestAtTheDeadline) {
    TempDir dir;
    const int listener = stuckListener(dir / "control.sock");
    const auto reply = requestRunningInstance(dir.path(), {{"cmd", "status"}}, 300ms);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["ok"], false);
    EXPECT_NE((*reply)["error"].get<std::string>().find("did not answer"), std::string::npos);
    // Nothing listening is still "not running".
    ::close(listener);
    // Closing a Unix socket does not remove its file, so the path is cleared by hand. The empty
    // result below differs from the timeout above, which gives a reply with ok set to false.
    std::filesystem::remove(dir / "control.sock");
    EXPECT_FALSE(requestRunningInstance(dir.path(), {{"cmd", "status"}}, 300ms));
}

TEST(LocalControlLimits, TandrelctlGivesUpOnAStuckInstanceWithExitCodeOne) {
    DaemonProcess idle; // never started: only its environment is used
    const int listener = stuckListener(idle.runtime() / "tandrel/control.sock");
    const auto result = idle.ctl("status");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "tandrelctl: The running instance did not answer within 10 seconds.\n");
    ::close(listener);
}

} // namespace
