#include "app/LocalControlServer.h"
#include "support/Eventually.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using tandrel::test::eventually;

using namespace tandrel;

namespace {
// A socket bound to a loopback port; 0 asks the kernel for a free one.
class BoundPort {
  public:
    explicit BoundPort(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        socklen_t length = sizeof address;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~BoundPort() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    BoundPort(const BoundPort&) = delete;
    BoundPort& operator=(const BoundPort&) = delete;
    int port() const { return port_; }

  private:
    int fd_;
    int port_ = 0;
};

// A control port whose next port is free too, so the running app can bind both.
int freePortPair() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        BoundPort first(0);
        if (first.port() > 0 && first.port() < 65535 && BoundPort(first.port() + 1).port() > 0)
            return first.port();
    }
    return 0;
}

} // namespace

// The real tray app under the offscreen platform, which has no tray: the panel opens as a window.
TEST(SingleInstance, SecondLaunchShowsTheRunningPanelAndLeaves) {
    test::TempDir temp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "XDG_DATA_HOME"}) {
        std::filesystem::create_directories(temp / var);
        std::filesystem::permissions(temp / var, std::filesystem::perms::owner_all);
        environment.insert(var, QString::fromStdString((temp / var).string()));
    }
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QUICK_BACKEND", "software");
    const int port = freePortPair();
    ASSERT_GT(port, 0);
    temp.write("XDG_CONFIG_HOME/tandrel/settings.json", "{\"port\": " + std::to_string(port) + "}");
    const auto controlFolder = temp / "XDG_RUNTIME_DIR/tandrel";

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(TANDREL_TRAY_BINARY);
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(eventually(
        [&] {
            return requestRunningInstance(controlFolder, {{"cmd", "status"}}).has_value();
        },
        std::chrono::seconds(30)))
        << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(TANDREL_TRAY_BINARY);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    const auto reply = requestRunningInstance(controlFolder, {{"cmd", "show"}});
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["ok"], true) << reply->dump();

    // Quit through the same socket: sharing stops and the process ends normally.
    const auto quit = requestRunningInstance(controlFolder, {{"cmd", "quit"}});
    ASSERT_TRUE(quit.has_value());
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}
