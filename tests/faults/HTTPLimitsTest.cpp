// The file server's caps: connections per source address and in total, refused at accept with
// one log line a minute, and a reserve of descriptors it never takes.
#include "http/FileHTTPServer.h"
#include "http/HTTPTestClient.h"
#include "support/Eventually.h"
#include "support/LoopbackSocket.h"
#include "support/TempDir.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
// After the C library's own network headers, whose definitions it then leaves to them.
#include <linux/ipv6.h>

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

// This thread, and the threads it starts from now on, in a network namespace of its own whose
// loopback holds `addresses` as well; the thread returns to its own namespace at the end. The
// machine may not allow it: then failure() says why.
class PrivateLoopback {
  public:
    explicit PrivateLoopback(const std::vector<std::string>& addresses) {
        original_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
        if (original_ < 0 || ::unshare(CLONE_NEWNET) != 0) {
            failure_ = std::string("no network namespace of its own: ") + std::strerror(errno);
            return;
        }
        entered_ = true;
        const int control = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ifreq loopback{};
        std::strcpy(loopback.ifr_name, "lo");
        bool up = control >= 0 && ::ioctl(control, SIOCGIFFLAGS, &loopback) == 0;
        loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP);
        up = up && ::ioctl(control, SIOCSIFFLAGS, &loopback) == 0;
        for (const auto& text : addresses) {
            in6_ifreq address{};
            address.ifr6_prefixlen = 64;
            address.ifr6_ifindex = static_cast<int>(::if_nametoindex("lo"));
            up = up && ::inet_pton(AF_INET6, text.c_str(), &address.ifr6_addr) == 1 &&
                 ::ioctl(control, SIOCSIFADDR, &address) == 0;
        }
        // An address is usable once it can be bound; the kernel may still be settling it.
        for (const auto& text : addresses)
            up = up && test::eventually([&] { return bindable(text); });
        if (!up)
            failure_ = std::string("no IPv6 addresses on the loopback: ") + std::strerror(errno);
        if (control >= 0)
            ::close(control);
    }
    ~PrivateLoopback() {
        if (entered_)
            ::setns(original_, CLONE_NEWNET);
        if (original_ >= 0)
            ::close(original_);
    }
    PrivateLoopback(const PrivateLoopback&) = delete;
    PrivateLoopback& operator=(const PrivateLoopback&) = delete;

    const std::string& failure() const { return failure_; }

  private:
    static bool bindable(const std::string& text) {
        const int fd = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        ::inet_pton(AF_INET6, text.c_str(), &address.sin6_addr);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }

    int original_ = -1;
    bool entered_ = false;
    std::string failure_;
};

// A TCP connection from `source` to `destination` on `port`, both IPv6 addresses of this host;
// -1 when it could not connect.
int connectFrom6(std::uint16_t port, const char* source, const char* destination) {
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 local{};
    local.sin6_family = AF_INET6;
    ::inet_pton(AF_INET6, source, &local.sin6_addr);
    sockaddr_in6 remote{};
    remote.sin6_family = AF_INET6;
    remote.sin6_port = htons(port);
    ::inet_pton(AF_INET6, destination, &remote.sin6_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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

// One queue, as in the two tests below: with several, two connections accepted at the same
// instant on two queues may be admitted in either order.
TEST_F(HTTPLimitsTest, ConnectionsOverACapAreClosedAtOnceAndLoggedOnce) {
    start({.maxConnections = 5, .maxPerSource = 3, .queues = 1});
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
    // Past the total cap, whatever the address: the connection that has waited longest for its
    // head gives its place.
    const int overTotal = connectFrom(port, "127.0.0.4");
    EXPECT_TRUE(ask(overTotal).ends_with("hello"));
    ::close(overTotal);
    EXPECT_EQ(ask(admitted.front()), "");
    ::close(admitted.front());
    admitted.erase(admitted.begin());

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

// Half-sent heads from several addresses fill the server; each newcomer takes the place of the
// one that has waited longest, and a download already sending keeps its place throughout.
TEST_F(HTTPLimitsTest, AFullServerGivesTheOldestHalfSentHeadsPlaceToANewcomer) {
    const std::string data(8 << 20, 'd');
    dir.write("Share/big.bin", data);
    start({.maxConnections = 7, .maxPerSource = 2, .queues = 1});
    const auto port = server->localPort();
    // A download that the client does not read yet: it stays in the middle of its body.
    HTTPTestClient download(port, 4096);
    ASSERT_TRUE(download.send("GET /files/big.bin HTTP/1.1\r\nX-Tandrel-Client-Id: "
                              "phone\r\nAuthorization: Bearer t\r\n\r\n"));
    ASSERT_EQ(download.read(15), "HTTP/1.1 200 OK");

    const auto halfSentHead = [&](const char* source) {
        const int fd = connectFrom(port, source);
        ::send(fd, "GET /files/hello.txt HTTP/1.1\r\n", 31, MSG_NOSIGNAL);
        return fd;
    };
    std::vector<int> crowd;
    for (const char* source : {"127.0.0.2", "127.0.0.3", "127.0.0.4"})
        for (int i = 0; i < 2; ++i)
            crowd.push_back(halfSentHead(source));
    // Each newcomer is served, and the crowd gives way in the order it came, also to those that
    // joined it later.
    std::vector<int> late;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            late.push_back(halfSentHead("127.0.0.5")); // the server is full again
        const int newcomer = connectFrom(port, "127.0.0.9");
        EXPECT_TRUE(ask(newcomer).ends_with("hello")) << i;
        ::close(newcomer);
        EXPECT_EQ(ask(crowd[i]), "") << i;
    }
    // The rest is still there, and served once it finishes its head.
    crowd.insert(crowd.end(), late.begin(), late.end());
    for (std::size_t i = 3; i < crowd.size(); ++i) {
        ::send(crowd[i], "X-Tandrel-Client-Id: phone\r\nAuthorization: Bearer t\r\n\r\n", 55,
               MSG_NOSIGNAL);
        std::string answer;
        char chunk[4096];
        for (ssize_t count; (count = ::recv(crowd[i], chunk, sizeof chunk, 0)) > 0;)
            answer.append(chunk, static_cast<std::size_t>(count));
        EXPECT_TRUE(answer.ends_with("hello")) << i;
    }
    for (const int fd : crowd)
        ::close(fd);
    // The download was never given up.
    const auto rest = download.readToEnd(120s);
    ASSERT_TRUE(rest);
    EXPECT_TRUE(rest->ends_with("\r\n\r\n" + data));
}

// One host holds as many addresses of its /64 as it likes: they count as one source.
TEST_F(HTTPLimitsTest, IPv6AddressesOfOnePrefixCountAsOneSource) {
    PrivateLoopback network(
        {"fd00:7a:0:1::1", "fd00:7a:0:1::2", "fd00:7a:0:1::3", "fd00:7a:0:1::4", "fd00:7a:0:2::1"});
    if (!network.failure().empty())
        GTEST_SKIP() << network.failure();
    start({.maxConnections = 512, .maxPerSource = 3, .queues = 1});
    const auto port = server->localPort();
    std::vector<int> admitted;
    for (const char* source : {"fd00:7a:0:1::1", "fd00:7a:0:1::2", "fd00:7a:0:1::3"}) {
        admitted.push_back(connectFrom6(port, source, "fd00:7a:0:1::1"));
        ASSERT_GE(admitted.back(), 0) << source;
    }
    // A fourth address of the same /64 is past its cap; another /64 is not.
    const int samePrefix = connectFrom6(port, "fd00:7a:0:1::4", "fd00:7a:0:1::1");
    EXPECT_EQ(ask(samePrefix), "");
    ::close(samePrefix);
    EXPECT_TRUE(
        waitFor("File HTTP refused a connection from fd00:7a:0:1::4: too many connections"));
    const int otherPrefix = connectFrom6(port, "fd00:7a:0:2::1", "fd00:7a:0:1::1");
    EXPECT_TRUE(ask(otherPrefix).ends_with("hello"));
    ::close(otherPrefix);
    for (const int fd : admitted) {
        EXPECT_TRUE(ask(fd).ends_with("hello")) << fd;
        ::close(fd);
    }
    // The server's threads live in this namespace: done with them before leaving it.
    server.reset();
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
