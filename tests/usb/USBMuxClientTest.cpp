/*
 * Drives the usbmuxd client against three kinds of daemon: the scripted TestMuxd, a bare listener
 * that never answers, and the installed usbmuxd where it can run. The client finds its daemon
 * through USBMUXD_SOCKET_ADDRESS, so a test must set that variable before calling listDevices or
 * connect and unset it afterwards. Results are variants of a value or a MuxError. Failure cases
 * also compare the process's open descriptor count before and after, to show that no socket is
 * left behind.
 */
#include "usb/USBMuxClient.h"
#include "support/Eventually.h"
#include "usb/USBDevicePort.h"
#include "usb/support/TestMuxd.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using tandrel::test::eventually;

namespace tandrel {
namespace {

using namespace std::chrono_literals;
using test::TestMuxd;

// The directory iterator holds a descriptor of its own while counting. It is included in each
// count, so two counts can still be compared.
std::size_t openDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

std::string plistXml(const std::string& body) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" )"
           R"("http://www.apple.com/DTDs/PropertyList-1.0.dtd"><plist version="1.0">)" +
           body + "</plist>";
}

// Takes a header with no payload and overwrites its first four bytes, the little-endian length.
// For example 400, which is 0x190, becomes 90 01 00 00, whatever really follows.
std::string lengthOnly(std::uint32_t length) {
    std::string header = TestMuxd::packet("");
    for (int i = 0; i < 4; ++i)
        header[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return header;
}

// The member muxd is constructed before SetUp and destroyed after TearDown, so the variable names
// a listening daemon for the whole test body.
class USBMuxClientTest : public ::testing::Test {
  protected:
    void SetUp() override { ::setenv("USBMUXD_SOCKET_ADDRESS", muxd.address().c_str(), 1); }
    void TearDown() override { ::unsetenv("USBMUXD_SOCKET_ADDRESS"); }

    std::vector<Device> list() {
        // The message after EXPECT_TRUE is evaluated only on failure, when the variant does hold a
        // MuxError. A failed listing is reported and then returned as an empty vector, since
        // ASSERT cannot be used in a function that returns a value.
        auto result = USBMuxClient::listDevices();
        EXPECT_TRUE(std::holds_alternative<std::vector<Device>>(result))
            << std::get<MuxError>(result).description();
        auto* devices = std::get_if<std::vector<Device>>(&result);
        return devices ? *devices : std::vector<Device>{};
    }

    TestMuxd muxd;
};

TEST_F(USBMuxClientTest, ListsWhatTheDaemonReports) {
    // The Network device is listed too; leaving it out is the job of usbDevices.
    muxd.setDevices({{4, "SERIAL-A", "USB", ""}, {9, "SERIAL-B", "Network", ""}});
    EXPECT_EQ(list(), (std::vector<Device>{{4, "SERIAL-A", "USB"}, {9, "SERIAL-B", "Network"}}));
}

TEST_F(USBMuxClientTest, ParsesOddEntries) {
    // Entry by entry: 11 is found inside Properties when the outer DeviceID is missing, and an
    // entry with no DeviceID at all is dropped, as is one that is not a dictionary. 12 has no
    // Properties, so its serial is empty and its connection type defaults to USB. The real 13.0 is
    // read as 13 and keeps its lower-case "usb". The string "14" is no number and is dropped. The
    // serial of 15 ends at its NUL byte.
    muxd.setRawReply(TestMuxd::packet(plistXml(R"(<dict><key>DeviceList</key><array>
        <dict><key>Properties</key><dict><key>DeviceID</key><integer>11</integer>
            <key>SerialNumber</key><string>inner</string></dict></dict>
        <dict><key>Properties</key><dict><key>SerialNumber</key><string>none</string></dict></dict>
        <string>not a dictionary</string>
        <dict><key>DeviceID</key><integer>12</integer></dict>
        <dict><key>DeviceID</key><real>13.0</real><key>Properties</key>
            <dict><key>ConnectionType</key><string>usb</string></dict></dict>
        <dict><key>DeviceID</key><string>14</string></dict>
        <dict><key>DeviceID</key><integer>15</integer><key>Properties</key><dict>
            <key>SerialNumber</key><string>a)" +
                                               std::string(1, '\0') + R"(b</string></dict></dict>
        </array></dict>)")));
    EXPECT_EQ(list(),
              (std::vector<Device>{
                  {11, "inner", "USB"}, {12, "", "USB"}, {13, "", "usb"}, {15, "a", "USB"}}));
}

TEST_F(USBMuxClientTest, MissingDeviceListIsEmpty) {
    // A reply with no list and one whose list has the wrong type both mean no devices, not an
    // error.
    for (const char* body : {"<dict/>", "<dict><key>DeviceList</key><string>x</string></dict>"}) {
        muxd.setRawReply(TestMuxd::packet(plistXml(body)));
        EXPECT_TRUE(list().empty()) << body;
    }
}

TEST(USBMuxClient, KeepsUsbAttachmentsInOrder) {
    // The match ignores case. An empty connection type does not count as USB here, although the
    // parser fills in USB when the key is missing.
    std::vector<Device> devices{
        {1, "a", "USB"}, {2, "b", "Network"}, {3, "c", "usb"}, {4, "d", "uSb"}, {5, "e", ""}};
    EXPECT_EQ(USBMuxClient::usbDevices(devices),
              (std::vector<Device>{{1, "a", "USB"}, {3, "c", "usb"}, {4, "d", "uSb"}}));
}

TEST_F(USBMuxClientTest, BadRepliesFailAndCloseTheSocket) {
    // The length counts the 16-byte header, so 15 is short and 16 means an empty payload, which is
    // no plist. The 400 case announces 384 payload bytes and sends fewer before closing, so the
    // client meets the end of the stream. The absurd length must be refused from the header alone;
    // waiting for its bytes would give a socket error instead.
    struct Case {
        const char* name;
        std::string reply;
        MuxError expected;
    } cases[] = {
        {"closed early", "", MuxError::socket()},
        {"truncated header", TestMuxd::packet("").substr(0, 9), MuxError::socket()},
        {"length 15", lengthOnly(15), MuxError::protocolFailure("short packet")},
        {"length 0", lengthOnly(0), MuxError::protocolFailure("short packet")},
        {"absurd length", lengthOnly(0xFFFFFFF0), MuxError::protocolFailure("packet too long")},
        {"length 16, no payload", lengthOnly(16), MuxError::unreadablePlist()},
        {"payload cut short", lengthOnly(400) + plistXml("<dict/>"), MuxError::socket()},
        {"garbage", TestMuxd::packet("\x01\x02garbage<<>>"), MuxError::unreadablePlist()},
        {"truncated plist", TestMuxd::packet(plistXml("<dict><key>DeviceList</key><arr")),
         MuxError::unreadablePlist()},
        {"array at top", TestMuxd::packet(plistXml("<array><dict/></array>")),
         MuxError::protocolFailure("expected plist dict")},
        {"string at top", TestMuxd::packet(plistXml("<string>x</string>")),
         MuxError::protocolFailure("expected plist dict")},
    };
    // Counted after muxd is listening, so its own listener is part of the baseline.
    const std::size_t before = openDescriptors();
    for (const auto& c : cases) {
        muxd.setRawReply(c.reply);
        auto listed = USBMuxClient::listDevices();
        ASSERT_TRUE(std::holds_alternative<MuxError>(listed)) << c.name;
        EXPECT_EQ(std::get<MuxError>(listed), c.expected) << c.name;
        // Connecting reads its reply by the same rules, so each broken reply must give the same
        // error as listing did.
        auto connected = USBMuxClient::connect(1, usbDevicePort);
        ASSERT_TRUE(std::holds_alternative<MuxError>(connected)) << c.name;
        EXPECT_EQ(std::get<MuxError>(connected), c.expected) << c.name;
        // The daemon's threads live in this process and close their ends a little after the client
        // returns, so the count is polled.
        EXPECT_TRUE(eventually([&] { return openDescriptors() == before; })) << c.name;
    }
}

TEST_F(USBMuxClientTest, RefusedConnectCarriesTheNumber) {
    // The empty endpoint makes TestMuxd refuse with number 3.
    muxd.setDevices({{5, "S", "USB", ""}});
    const std::size_t before = openDescriptors();
    auto connected = USBMuxClient::connect(5, usbDevicePort);
    ASSERT_TRUE(std::holds_alternative<MuxError>(connected));
    const auto& error = std::get<MuxError>(connected);
    EXPECT_EQ(error, MuxError::connectFailed(3));
    EXPECT_EQ(error.description(), "USB connect failed (3). Is Tandrel open on the device?");
    // usbDevicePort, 28767, is 0x705F; the daemon reads the swapped value in network byte order.
    EXPECT_EQ(muxd.lastPortNumber(), 0x5F70u);
    EXPECT_TRUE(eventually([&] { return openDescriptors() == before; }));
}

TEST_F(USBMuxClientTest, ConnectResultWithoutNumberIsMinusOne) {
    // A Result with no Number must not pass for 0, which would mean an open tunnel.
    muxd.setRawReply(TestMuxd::packet(plistXml("<dict><key>MessageType</key>"
                                               "<string>Result</string></dict>")));
    auto connected = USBMuxClient::connect(5, usbDevicePort);
    ASSERT_TRUE(std::holds_alternative<MuxError>(connected));
    EXPECT_EQ(std::get<MuxError>(connected), MuxError::connectFailed(-1));
}

TEST_F(USBMuxClientTest, OpenTunnelReachesTheDevice) {
    test::TestDevice device;
    muxd.setDevices({{5, "S", "USB", device.endpoint()}});
    // After a successful connect the same socket stops carrying packets and becomes the tunnel, so
    // the bytes written below come out at the device unchanged.
    auto connected = USBMuxClient::connect(5, usbDevicePort);
    ASSERT_TRUE(std::holds_alternative<UniqueFd>(connected));
    UniqueFd tunnel = std::move(std::get<UniqueFd>(connected));
    UniqueFd far = device.accept();
    ASSERT_TRUE(far);
    ASSERT_EQ(::write(tunnel.get(), "ping", 4), 4);
    char buffer[4];
    ASSERT_EQ(::read(far.get(), buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");
}

TEST(USBMuxClient, UnreachableDaemonIsSocketError) {
    const char* addresses[] = {
        "UNIX:/nonexistent/usbmuxd",
        "127.0.0.1:27015",
        "UNIX:",
    };
    // A Unix socket path has room for 108 bytes on Linux. This one has to be refused, not cut to
    // fit.
    std::string tooLong = "UNIX:/" + std::string(200, 'x');
    for (const std::string& address : {std::string(addresses[0]), std::string(addresses[1]),
                                       std::string(addresses[2]), tooLong}) {
        ::setenv("USBMUXD_SOCKET_ADDRESS", address.c_str(), 1);
        auto listed = USBMuxClient::listDevices();
        ASSERT_TRUE(std::holds_alternative<MuxError>(listed)) << address;
        EXPECT_EQ(std::get<MuxError>(listed), MuxError::socket()) << address;
        EXPECT_EQ(std::get<MuxError>(listed).description(), "Could not connect to usbmuxd.");
    }
    ::unsetenv("USBMUXD_SOCKET_ADDRESS");
    // With the variable unset, the fixed system path applies again.
    EXPECT_EQ(USBMuxClient::daemonSocketPath(), "/var/run/usbmuxd");
    EXPECT_EQ(MuxError::protocolFailure("short packet").description(), "usbmuxd: short packet");
}

// The daemon accepts (through its backlog) but never answers: the exchange gives up.
TEST(USBMuxClient, SilentDaemonTimesOut) {
    test::TempDir dir;
    const std::string path = (dir / "silent").string();
    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Nothing calls accept. The kernel still completes the connection from the backlog, so the
    // client gets as far as waiting for a reply.
    ASSERT_EQ(::listen(listener.get(), 4), 0);
    ::setenv("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + path).c_str(), 1);
    auto begin = std::chrono::steady_clock::now();
    auto listed = USBMuxClient::listDevices();
    ::unsetenv("USBMUXD_SOCKET_ADDRESS");
    // The variable is already unset here, so a failing ASSERT cannot leave it behind for later
    // tests.
    ASSERT_TRUE(std::holds_alternative<MuxError>(listed));
    EXPECT_EQ(std::get<MuxError>(listed), MuxError::socket());
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 30s);
}

// Debian's usbmuxd in a private mount namespace whose /run is a temporary folder, so its fixed
// socket path lands there and nothing system-wide is touched.
class RealUsbmuxd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::access("/usr/sbin/usbmuxd", X_OK) != 0)
            GTEST_SKIP() << "usbmuxd is not installed";
        if (::geteuid() != 0)
            GTEST_SKIP() << "usbmuxd needs root to run in a private mount namespace";
        socketPath = (dir / "usbmuxd").string();
        // The child becomes unshare, then sh, then usbmuxd, each by exec, so pid ends up naming
        // the daemon itself and TearDown can signal it directly. In the shell command the second
        // "sh" is $0 and the folder is $1.
        pid = ::fork();
        if (pid == 0) {
            ::execl("/usr/bin/unshare", "unshare", "--mount", "--propagation", "private", "sh",
                    "-c",
                    "mount --bind \"$1\" /run && exec /usr/sbin/usbmuxd -f -U root -l \"$1/log\"",
                    "sh", dir.path().c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waiting stops on either of two events: the socket appears, or the child exits early, for
        // example with 127 when exec fails. The second sets pid to -1, which tells the check below
        // that there is no daemon.
        bool up = eventually([&] {
            int status;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return true;
            }
            return std::filesystem::exists(socketPath);
        });
        // TearDown runs after a skip as well, so a daemon that started but never made its socket
        // is still ended there.
        if (pid < 0 || !up)
            GTEST_SKIP() << "usbmuxd could not start here (no mount namespace or no USB stack)";
        ::setenv("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + socketPath).c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("USBMUXD_SOCKET_ADDRESS");
        // A pid of -1 must not reach kill, which would then signal every process it may.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status;
            ::waitpid(pid, &status, 0);
        }
    }

    test::TempDir dir;
    std::string socketPath;
    pid_t pid = -1;
};

TEST_F(RealUsbmuxd, ListsNoDevicesAndRefusesUnknownOnes) {
    // The socket file can exist before the daemon answers on it, so the first listing is retried.
    bool answered = eventually(
        [] { return std::holds_alternative<std::vector<Device>>(USBMuxClient::listDevices()); });
    ASSERT_TRUE(answered);
    auto listed = USBMuxClient::listDevices();
    EXPECT_TRUE(std::get<std::vector<Device>>(listed).empty());

    auto connected = USBMuxClient::connect(4242, usbDevicePort);
    ASSERT_TRUE(std::holds_alternative<MuxError>(connected));
    const auto& error = std::get<MuxError>(connected);
    EXPECT_EQ(error.kind, MuxError::Kind::connectFailed);
    // The daemon picks the number for an unknown device. Only 0 is ruled out, as that would mean
    // success.
    EXPECT_NE(error.number, 0);
    EXPECT_EQ(error.description(), "USB connect failed (" + std::to_string(error.number) +
                                       "). Is Tandrel open on the device?");
}

} // namespace
} // namespace tandrel
