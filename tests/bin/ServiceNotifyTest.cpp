// tandreld tells its service manager (systemd, Type=notify) that it is ready once both ports
// accept, what it is doing, and that it is stopping: here the manager is a datagram socket.
#include "core/UniqueFd.h"
#include "support/DaemonProcess.h"
#include "support/LoopbackSocket.h"

#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The listening end of NOTIFY_SOCKET, as the service manager holds it.
class NotifySocket {
  public:
    explicit NotifySocket(const std::filesystem::path& path) : path_(path) {
        fd_.reset(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.string().copy(address.sun_path, sizeof address.sun_path - 1);
        bound_ = fd_.get() >= 0 &&
                 ::bind(fd_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    bool bound() const { return bound_; }
    const std::filesystem::path& path() const { return path_; }

    // The next message that `wanted` accepts; the ones before it are dropped. Empty when none
    // comes within a minute, which only a broken daemon takes.
    std::string next(const std::function<bool(const std::string&)>& wanted) {
        for (;;) {
            pollfd p{fd_.get(), POLLIN, 0};
            if (::poll(&p, 1, 60'000) != 1)
                return {};
            char buffer[4096];
            const ssize_t n = ::recv(fd_.get(), buffer, sizeof buffer, 0);
            if (n < 0)
                return {};
            std::string message(buffer, static_cast<std::size_t>(n));
            if (wanted(message))
                return message;
        }
    }

  private:
    std::filesystem::path path_;
    UniqueFd fd_;
    bool bound_ = false;
};

bool has(const std::string& message, const std::string& part) {
    return message.find(part) != std::string::npos;
}

bool accepts(std::uint16_t port) {
    const int fd = connectFrom(port);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

} // namespace

TEST(ServiceNotify, ReadyOnceBothPortsServeThenTheStateThenStoppingOnEveryWayOut) {
    struct Case {
        const char* name;
        std::function<void(DaemonProcess&)> stop;
    };
    const std::vector<Case> cases = {
        {"SIGTERM", [](DaemonProcess& d) { EXPECT_EQ(d.stop(), 0); }},
        {"tandrelctl quit",
         [](DaemonProcess& d) {
             EXPECT_EQ(d.ctl("quit").exitCode, 0);
             EXPECT_EQ(d.wait(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DaemonProcess daemon;
        NotifySocket manager(daemon.dir() / "notify.sock");
        ASSERT_TRUE(manager.bound());
        daemon.addedEnvironment["NOTIFY_SOCKET"] = manager.path().string();
        ASSERT_TRUE(daemon.start()) << daemon.stderrText();

        // start() may have tried ports that another test took first; this daemon's are known now.
        const std::string port = std::to_string(daemon.port());
        const std::string sharing = "STATUS=Sharing " + (daemon.home() / "Tandrel").string() +
                                    " on ports " + port + " (control) and " +
                                    std::to_string(daemon.port() + 1) + " (HTTP)";
        const auto ready = manager.next([&](const std::string& m) { return has(m, sharing); });
        EXPECT_TRUE(has(ready, "READY=1\n")) << ready;
        EXPECT_TRUE(accepts(daemon.port()));
        EXPECT_TRUE(accepts(daemon.port() + 1));

        // A change of state is a new status line.
        ASSERT_EQ(daemon.ctl("stop").exitCode, 0);
        const std::string notSharing = "STATUS=Not sharing " + (daemon.home() / "Tandrel").string();
        EXPECT_EQ(manager.next([&](const std::string& m) { return has(m, "STATUS=Not sharing"); }),
                  notSharing);

        c.stop(daemon);
        const auto stopping =
            manager.next([](const std::string& m) { return has(m, "STOPPING=1"); });
        EXPECT_EQ(stopping, "STOPPING=1\nSTATUS=Stopping");
    }
}
