// A real tandreld with few descriptors: an idle crowd from one address is refused past its cap
// while a client elsewhere still lists and downloads; a silent crowd from many addresses gives
// way to a phone and a new device; a revocation ends every session of the client, and only those.
#include "control/ControlTestSupport.h"
#include "http/HTTPTestClient.h"
#include "support/DaemonProcess.h"
#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tandrel;
using namespace tandrel::test;
using namespace std::chrono_literals;

namespace {

class DaemonLimitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        daemon.dir().write("home/Tandrel/hello.txt", "hello");
        ASSERT_TRUE(daemon.start()) << daemon.stderrText();
    }

    std::string pair(const std::string& clientId) {
        const auto code = nlohmann::json::parse(daemon.ctl("--json code").out, nullptr, false);
        return pairOverWire(daemon.port(), clientId, code.value("code", ""));
    }

    static std::optional<std::size_t> listed(TestClient& client) {
        if (!client.send(message(SyncMsgType::list)))
            return std::nullopt;
        const auto reply = client.receive();
        if (!reply || reply->t != SyncMsgType::listOk || !reply->files)
            return std::nullopt;
        return reply->files->size();
    }

    std::string request(const std::string& path, const std::string& clientId,
                        const std::string& token) const {
        return "GET /files/" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
               token + "\r\nX-Tandrel-Client-Id: " + clientId + "\r\n\r\n";
    }

    std::uint16_t httpPort() const { return static_cast<std::uint16_t>(daemon.port() + 1); }

    DaemonProcess daemon;
};

TEST_F(DaemonLimitsTest, AnIdleCrowdFromOneAddressIsRefusedWhileOthersAreServed) {
    const auto token = pair("phone");
    // Far fewer descriptors than the crowd would take, yet room for one address's 32 above the
    // 64 the server keeps in reserve. What the daemon holds already grows with the processors
    // (a queue each), so the limit is counted from it.
    const auto held = static_cast<rlim_t>(std::distance(
        std::filesystem::directory_iterator("/proc/" + std::to_string(daemon.pid()) + "/fd"),
        std::filesystem::directory_iterator()));
    const rlimit few{held + 64 + 32 + 16, held + 64 + 32 + 16};
    ASSERT_EQ(::prlimit(daemon.pid(), RLIMIT_NOFILE, &few, nullptr), 0);

    std::vector<int> crowd;
    const std::size_t crowdSize = few.rlim_cur + 40;
    for (std::size_t i = 0; i < crowdSize; ++i)
        if (const int fd = connectFrom(httpPort(), "127.0.0.2"); fd >= 0)
            crowd.push_back(fd);
    EXPECT_EQ(crowd.size(), crowdSize);
    EXPECT_TRUE(
        daemon.logged("File HTTP refused a connection from 127.0.0.2: too many connections"))
        << daemon.stderrText();

    const auto answer = roundTrip(httpPort(), request("hello.txt", "phone", token));
    ASSERT_TRUE(answer);
    const auto response = parseResponse(*answer);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(response->body, "hello");
    auto session = authenticated(daemon.port(), "phone", token);
    EXPECT_EQ(listed(*session), 1u);
    EXPECT_EQ(daemon.ctl("status").exitCode, 0);
    for (const int fd : crowd)
        ::close(fd);
}

// Eight addresses take every place for strangers with sessions that finish the key agreement and
// then say nothing. A new device and a paired phone still get in: each takes the place of the
// crowd's session silent for longest, from the address that holds the most places.
TEST_F(DaemonLimitsTest, ASilentCrowdGivesWayToAPhoneAndANewDevice) {
    const auto token = pair("phone");
    const auto code = nlohmann::json::parse(daemon.ctl("--json code").out, nullptr, false);
    std::vector<std::unique_ptr<TestClient>> crowd;
    for (int source = 2; source <= 9; ++source)
        for (int i = 0; i < 8; ++i) {
            const auto address = "127.0.0." + std::to_string(source);
            crowd.push_back(std::make_unique<TestClient>(daemon.port(), address.c_str()));
            ASSERT_TRUE(crowd.back()->handshake());
        }

    TestClient newDevice(daemon.port());
    ASSERT_TRUE(newDevice.handshake());
    EXPECT_TRUE(crowd[0]->closedSilently());
    auto phone = authenticated(daemon.port(), "phone", token);
    EXPECT_EQ(listed(*phone), 1u);
    // 127.0.0.2 holds one place fewer now, so this place came from 127.0.0.3.
    EXPECT_TRUE(crowd[8]->closedSilently());
    EXPECT_TRUE(crowd[1]->staysOpen(0ms));

    const auto paired = requestPairing(newDevice, "tablet", code.value("code", ""));
    ASSERT_TRUE(paired);
    EXPECT_EQ(paired->t, SyncMsgType::pairOk);
    EXPECT_EQ(listed(newDevice), 1u);
    EXPECT_TRUE(daemon.logged("Control ended a silent session from 127.0.0.2 to admit 127.0.0.1; "
                              "places held by 127.0.0.3 (8), 127.0.0.4 (8), 127.0.0.5 (8), "
                              "127.0.0.6 (8) and 5 more addresses"))
        << daemon.stderrText();
}

TEST_F(DaemonLimitsTest, RevokingAClientEndsAllItsSessionsAndOnlyThose) {
    // Far larger than the socket buffers, so the transfer is still running when revoked.
    std::filesystem::resize_file(daemon.dir().write("home/Tandrel/big.bin", ""), 1LL << 30);
    const auto token = pair("phone");
    const auto otherToken = pair("tablet");
    auto first = authenticated(daemon.port(), "phone", token);
    auto second = authenticated(daemon.port(), "phone", token);
    auto moved = authenticated(daemon.port(), "phone", token);
    SyncMessage auth = message(SyncMsgType::auth);
    auth.clientId = "tablet";
    auth.token = otherToken;
    ASSERT_TRUE(moved->send(auth));
    ASSERT_EQ(moved->receive()->t, SyncMsgType::authOk);

    HTTPTestClient download(httpPort(), 4096);
    ASSERT_TRUE(download.send(request("big.bin", "phone", token)));
    EXPECT_EQ(download.read(15), "HTTP/1.1 200 OK");

    ASSERT_EQ(daemon.ctl("revoke phone").exitCode, 0);
    EXPECT_TRUE(first->closedSilently());
    EXPECT_TRUE(second->closedSilently());
    const auto rest = download.readToEnd(120s);
    ASSERT_TRUE(rest);
    EXPECT_LT(rest->size(), std::size_t{1} << 30);
    EXPECT_EQ(listed(*moved), 2u);
}

TEST_F(DaemonLimitsTest, UnpairingEndsTheOtherSessionsOfTheClient) {
    const auto token = pair("phone");
    auto open = authenticated(daemon.port(), "phone", token);
    TestClient leaving(daemon.port());
    ASSERT_TRUE(leaving.handshake());
    SyncMessage unpair = message(SyncMsgType::unpair);
    unpair.clientId = "phone";
    unpair.token = token;
    ASSERT_TRUE(leaving.send(unpair));
    ASSERT_EQ(leaving.receive()->t, SyncMsgType::unpairOk);
    EXPECT_TRUE(open->closedSilently());
}

TEST(DaemonLimits, TheSoftLimitOnOpenFilesIsRaisedToTheHardOne) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_GT(saved.rlim_max, 256u);
    rlimit lowered = saved;
    lowered.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    DaemonProcess daemon; // inherits the lowered limit
    const bool started = daemon.start();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_TRUE(started) << daemon.stderrText();
    // Started means serving, and serving comes after the raise.
    rlimit seen{};
    ASSERT_EQ(::prlimit(daemon.pid(), RLIMIT_NOFILE, nullptr, &seen), 0);
    EXPECT_EQ(seen.rlim_cur, saved.rlim_max);
}

} // namespace
