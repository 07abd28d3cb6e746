// The file server's caps: connections per source address and in total, refused at accept with
// one log line a minute, and a reserve of descriptors it never takes.
#include "http/FileHTTPServer.h"
#include "http/HTTPTestClient.h"
#include "support/Eventually.h"
#include "support/LoopbackSocket.h"
#include "support/TempDir.h"

#include <algorithm>
#include <arpa/inet.h>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tandrel;
using namespace tandrel::test;
using namespace std::chrono_literals;

namespace {

const std::string request = "GET /files/hello.txt HTTP/1.1\r\nX-Tandrel-Client-Id: "
                            "phone\r\nAuthorization: Bearer t\r\n\r\n";

// Sends the request and reads the answer to its end; empty when the server closed at once.
std::string ask(int fd) {
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char chunk[4096];
    for (ssize_t count; (count = ::recv(fd, chunk, sizeof chunk, 0)) > 0;)
        answer.append(chunk, static_cast<std::size_t>(count));
    return answer;
}

class HTTPLimitsTest : public ::testing::Test {
  protected:
    void start(FileServerLimits limits) {
        dir.write("Share/hello.txt", "hello");
        FileServerConfig config;
        config.root = dir / "Share";
        config.auth = [](const std::string& id, const std::string& token) {
            return id == "phone" && token == "t" ? AuthOutcome::ok : AuthOutcome::fail;
        };
        config.onLog = [this](const std::string& line) {
            std::lock_guard guard(lock);
            lines.push_back(line);
            changed.notify_all();
        };
        server = std::make_unique<FileHTTPServer>(config, FileHTTPServer::defaultHeadTimeout,
                                                  FileHTTPServer::defaultSendTimeout, limits);
        ASSERT_EQ(server->start(), std::nullopt);
    }

    std::size_t count(const std::string& line) {
        std::lock_guard guard(lock);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    bool waitFor(const std::string& line) {
        std::unique_lock guard(lock);
        return changed.wait_for(
            guard, 10s, [&] { return std::find(lines.begin(), lines.end(), line) != lines.end(); });
    }

    TempDir dir;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> lines;
    std::unique_ptr<FileHTTPServer> server;
};

TEST_F(HTTPLimitsTest, ConnectionsOverACapAreClosedAtOnceAndLoggedOnce) {
    start({.maxConnections = 5, .maxPerSource = 3});
    const auto port = server->localPort();
    std::vector<int> admitted;
    for (int i = 0; i < 3; ++i)
        admitted.push_back(connectFrom(port, "127.0.0.2"));
    // Past the cap of its address: closed before a byte is read.
    const int overSource = connectFrom(port, "127.0.0.2");
    EXPECT_EQ(ask(overSource), "");
    ::close(overSource);
    EXPECT_TRUE(waitFor("File HTTP refused a connection from 127.0.0.2: too many connections"));

    for (int i = 0; i < 2; ++i)
        admitted.push_back(connectFrom(port, "127.0.0.3"));
    // Past the total cap, whatever the address.
    const int overTotal = connectFrom(port, "127.0.0.4");
    EXPECT_EQ(ask(overTotal), "");
    ::close(overTotal);

    // The admitted ones are served when they speak, and each leaves a place behind.
    for (const int fd : admitted) {
        EXPECT_TRUE(ask(fd).starts_with("HTTP/1.1 200 OK")) << fd;
        ::close(fd);
    }
    EXPECT_TRUE(eventually([&] {
        const int fd = connectFrom(port, "127.0.0.4");
        const bool served = ask(fd).ends_with("hello");
        ::close(fd);
        return served;
    }));
    // The second refusal fell within the minute of the first: no second line.
    EXPECT_EQ(count("File HTTP refused a connection from 127.0.0.2: too many connections"), 1u);
    EXPECT_EQ(count("File HTTP refused a connection from 127.0.0.4: too many connections"), 0u);
}

TEST_F(HTTPLimitsTest, DescriptorsNearTheLimitAreLeftToTheRestOfTheProcess) {
    start({.maxConnections = 512, .maxPerSource = 512, .descriptorReserve = 64});
    // The reserve begins just above the lowest free number, whatever this process holds: the
    // first connection's client side takes that number and its server side the last one below
    // the reserve.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit lowered = saved;
    lowered.rlim_cur = static_cast<rlim_t>(lowestFree + 2 + 64);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);

    const int first = connectFrom(server->localPort(), "127.0.0.1");
    EXPECT_TRUE(ask(first).ends_with("hello"));
    // The client side holds the lowest number, so the server's side would fall in the reserve.
    const int second = connectFrom(server->localPort(), "127.0.0.1");
    EXPECT_EQ(ask(second), "");
    EXPECT_TRUE(waitFor("File HTTP refused a connection from 127.0.0.1: too few descriptors left"));
    ::close(first);
    ::close(second);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
}

} // namespace
