#include "ControlTestSupport.h"
#include "control/SyncConnection.h"
#include "core/ByteOrder.h"
#include "support/Eventually.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

using tandrel::test::eventually;

namespace tandrel::test {
namespace {

SessionLimits shortDeadlines() {
    SessionLimits limits;
    limits.handshakeDeadline = 400ms;
    // Ten times the handshake deadline, so that the order of the two closes never depends on
    // how busy the machine is.
    limits.authDeadline = 4s;
    return limits;
}

std::size_t openDescriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator{}));
}

std::size_t threads() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                      std::filesystem::directory_iterator{}));
}

Bytes frameHeader(std::uint32_t n) {
    Bytes bytes;
    appendBigEndian32(bytes, n);
    return bytes;
}

TEST(SyncServerAbuse, DeadlinesCloseStrangersWhileARealClientPairs) {
    ServerFixture fixture(shortDeadlines());
    TestClient silent(fixture.port());
    TestClient noAuth(fixture.port());
    ASSERT_TRUE(noAuth.handshake());

    TestClient real(fixture.port());
    ASSERT_TRUE(real.handshake());
    SyncMessage pair = message(SyncMsgType::pair);
    pair.clientId = "phone";
    pair.pin = fixture.pin();
    ASSERT_TRUE(real.send(pair));
    ASSERT_EQ(real.receive()->t, SyncMsgType::pairOk);

    // The one without a handshake goes first, at its own deadline, not at the later one.
    EXPECT_TRUE(silent.closedSilently(30s));
    EXPECT_TRUE(noAuth.staysOpen(0ms));
    EXPECT_TRUE(noAuth.closedSilently(30s));
    // Authenticated sessions may idle past both deadlines.
    EXPECT_TRUE(real.staysOpen(300ms));
    ASSERT_TRUE(real.send(message(SyncMsgType::list)));
    EXPECT_EQ(real.receive()->t, SyncMsgType::listOk);
}

// A phone that connects when its pairing screen opens may send the code long after the key
// agreement; only the auth deadline (ten minutes unless shortened) ends such a session.
TEST(SyncServerAbuse, APairingScreenThatWaitsStillPairs) {
    SessionLimits limits;
    limits.handshakeDeadline = 200ms;
    limits.authDeadline = 30s;
    ServerFixture fixture(limits);
    TestClient slow(fixture.port());
    ASSERT_TRUE(slow.handshake());
    EXPECT_TRUE(slow.staysOpen(1s)); // five handshake deadlines
    SyncMessage pair = message(SyncMsgType::pair);
    pair.clientId = "phone";
    pair.pin = fixture.pin();
    ASSERT_TRUE(slow.send(pair));
    EXPECT_EQ(slow.receive()->t, SyncMsgType::pairOk);
    EXPECT_EQ(SessionLimits{}.authDeadline, std::chrono::minutes(10));
}

TEST(SyncServerAbuse, CapsUnauthenticatedSessionsPerSourceAndInTotal) {
    ServerFixture fixture;
    std::vector<std::unique_ptr<TestClient>> idle;
    for (int i = 0; i < 8; ++i)
        idle.push_back(std::make_unique<TestClient>(fixture.port(), "127.0.0.1"));
    // None of them has finished the key agreement, so none gives its place up.
    TestClient ninth(fixture.port(), "127.0.0.1");
    EXPECT_TRUE(ninth.closedSilently(30s));

    // Other addresses fill the total of 64; the 65th connection is refused from anywhere.
    for (int source = 2; source <= 8; ++source)
        for (int i = 0; i < 8; ++i)
            idle.push_back(std::make_unique<TestClient>(
                fixture.port(), ("127.0.0." + std::to_string(source)).c_str()));
    TestClient beyond(fixture.port(), "127.0.0.9");
    EXPECT_TRUE(beyond.closedSilently(30s));
    // Both refusals are in the log as one line: at most one a minute.
    const auto lines = fixture.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.starts_with("Control refused a connection from ");
                            }),
              1);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Control refused a connection from 127.0.0.1: too many sessions waiting "
                        "to authenticate; places held by 127.0.0.1 (8)"),
              lines.end());

    // The first eight are still served, and an authenticated session gives its place back.
    const std::string token = [&] {
        TestClient& first = *idle.front();
        EXPECT_TRUE(first.handshake());
        SyncMessage pair = message(SyncMsgType::pair);
        pair.clientId = "phone";
        pair.pin = fixture.pin();
        first.send(pair);
        auto reply = first.receive();
        return reply && reply->token ? *reply->token : std::string();
    }();
    ASSERT_FALSE(token.empty());
    TestClient next(fixture.port(), "127.0.0.9");
    EXPECT_TRUE(next.handshake());
}

std::unique_ptr<TestClient> silentAfterHandshake(std::uint16_t port, const char* source) {
    auto client = std::make_unique<TestClient>(port, source);
    EXPECT_TRUE(client->handshake());
    return client;
}

// Strangers that finish the key agreement and then say nothing give their places to newcomers:
// from the address that holds the most, the one silent for longest; from the newcomer's own
// address when that one is at its cap. A pairing screen alone on its address keeps its place.
TEST(SyncServerAbuse, SilentStrangersGiveTheirPlacesToNewcomers) {
    SessionLimits limits;
    limits.maxUnauthenticated = 4;
    limits.maxUnauthenticatedPerSource = 2;
    ServerFixture fixture(limits);
    const auto token = fixture.pairClient("phone");

    auto pairingScreen = silentAfterHandshake(fixture.port(), "127.0.0.5"); // silent for longest
    auto first = silentAfterHandshake(fixture.port(), "127.0.0.2");
    auto second = silentAfterHandshake(fixture.port(), "127.0.0.2");
    auto third = silentAfterHandshake(fixture.port(), "127.0.0.3");

    // Every place is taken; the phone still gets in, and lists.
    TestClient phone(fixture.port(), "127.0.0.4");
    ASSERT_TRUE(phone.handshake());
    EXPECT_TRUE(first->closedSilently());
    SyncMessage auth = message(SyncMsgType::auth);
    auth.clientId = "phone";
    auth.token = token;
    ASSERT_TRUE(phone.send(auth));
    ASSERT_EQ(phone.receive()->t, SyncMsgType::authOk);
    ASSERT_TRUE(phone.send(message(SyncMsgType::list)));
    EXPECT_EQ(phone.receive()->t, SyncMsgType::listOk);
    EXPECT_TRUE(fixture.waitForLog("Control ended a silent session from 127.0.0.2 to admit "
                                   "127.0.0.4; places held by 127.0.0.2 (1), 127.0.0.3 (1), "
                                   "127.0.0.4 (1), 127.0.0.5 (1)"));

    // An address at its cap makes room among its own.
    auto fourth = silentAfterHandshake(fixture.port(), "127.0.0.2");
    auto fifth = silentAfterHandshake(fixture.port(), "127.0.0.2");
    EXPECT_TRUE(second->closedSilently());
    EXPECT_TRUE(third->staysOpen(0ms));
    EXPECT_TRUE(fourth->staysOpen(0ms));

    const auto paired = requestPairing(*pairingScreen, "tablet", fixture.pin());
    ASSERT_TRUE(paired);
    EXPECT_EQ(paired->t, SyncMsgType::pairOk);
}

// A newcomer is refused only when every place is held by a session still answering; the line in
// the log says who holds them.
TEST(SyncServerAbuse, ANewcomerIsRefusedOnlyWhenNoPlaceIsSilent) {
    SessionLimits limits;
    limits.maxUnauthenticated = 2;
    HoldGate gate;
    ServerFixture fixture(limits, {}, [&gate](ServerFixture&, const std::string&) { gate.pass(); });
    const OpenOnExit opener{gate};
    gate.hold(2);
    std::vector<std::unique_ptr<TestClient>> answering;
    for (const char* source : {"127.0.0.2", "127.0.0.3"}) {
        answering.push_back(silentAfterHandshake(fixture.port(), source));
        SyncMessage auth = message(SyncMsgType::auth);
        auth.clientId = "nobody";
        ASSERT_TRUE(answering.back()->send(auth));
    }
    ASSERT_TRUE(eventually([&] { return gate.held() == 2; }));

    TestClient refused(fixture.port(), "127.0.0.4");
    EXPECT_TRUE(refused.closedSilently());
    EXPECT_TRUE(fixture.waitForLog("Control refused a connection from 127.0.0.4: too many "
                                   "sessions waiting to authenticate; places held by "
                                   "127.0.0.2 (1), 127.0.0.3 (1)"));
    gate.open();
    for (auto& client : answering)
        EXPECT_EQ(client->receive()->t, SyncMsgType::authFail);
    // Their places are free once the server has seen them end.
    EXPECT_TRUE(eventually([&] {
        TestClient next(fixture.port(), "127.0.0.4");
        return next.handshake();
    }));
}

TEST(SyncServerAbuse, LargeAnnouncementsCostOnlyWhatArrives) {
    // Authenticated frames allowed up to the protocol's largest, to see the reader's memory.
    SessionLimits limits;
    limits.authenticatedFrameLimit = SyncConnection::maxFrameLength;
    ServerFixture fixture(limits);
    {
        TestClient tooLarge(fixture.port());
        ASSERT_TRUE(tooLarge.handshake());
        ASSERT_TRUE(tooLarge.sendRaw(frameHeader(65'537)));
        EXPECT_TRUE(tooLarge.closedSilently(30s));
    }
    TestClient atCap(fixture.port());
    ASSERT_TRUE(atCap.handshake());
    ASSERT_TRUE(atCap.sendRaw(frameHeader(65'536)));
    EXPECT_TRUE(atCap.staysOpen(100ms));

    const std::string token = fixture.pairClient("phone");
    const auto before = residentBytes();
    std::vector<std::unique_ptr<TestClient>> stalled;
    for (int i = 0; i < 16; ++i) {
        auto client = std::make_unique<TestClient>(fixture.port());
        ASSERT_TRUE(client->handshake());
        SyncMessage auth = message(SyncMsgType::auth);
        auth.clientId = "phone";
        auth.token = token;
        ASSERT_TRUE(client->send(auth));
        ASSERT_EQ(client->receive()->t, SyncMsgType::authOk);
        Bytes start = frameHeader(67'108'863);
        start.resize(start.size() + 1000, 0x11);
        ASSERT_TRUE(client->sendRaw(start));
        stalled.push_back(std::move(client));
    }
    EXPECT_TRUE(stalled.back()->staysOpen(200ms));
    // 16 x 64 MiB would be a gigabyte; what arrived is 16 KB.
    EXPECT_LT(residentBytes(), before + 64 * 1024 * 1024);
}

TEST(SyncServerAbuse, AllZeroSharedSecretFailsTheHandshake) {
    ServerFixture fixture;
    TestClient client(fixture.port());
    ASSERT_TRUE(client.handshakeWithPublicKey({}));
    EXPECT_TRUE(client.closedSilently(30s));
}

TEST(SyncServerAbuse, SessionsKeepTheirPeerAliveWithKeepalive) {
    ServerFixture fixture;
    TestClient client(fixture.port());
    ASSERT_TRUE(client.handshake());
    // The server's end of the connection carries a keepalive timer of 10 s.
    const std::string command =
        "ss -tnoH state established '( sport = :" + std::to_string(fixture.port()) + " )'";
    std::string output;
    ASSERT_TRUE(eventually([&] {
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        std::array<char, 512> buffer{};
        output.clear();
        while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()))
            output += buffer.data();
        return output.find("keepalive") != std::string::npos;
    })) << output;
}

TEST(SyncServerAbuse, BadInputLeavesNoDescriptorOrThreadBehind) {
    const auto fdsBefore = openDescriptors();
    const auto threadsBefore = threads();
    {
        ServerFixture fixture;
        const std::vector<std::function<void(TestClient&)>> abuses = {
            [](TestClient& c) {
                c.sendRaw({0x54, 0x44});
            },
            [](TestClient& c) { c.sendRaw(Bytes(36, 0)); },
            [](TestClient& c) { c.handshake() && c.sendRaw(frameHeader(0)); },
            [](TestClient& c) { c.handshake() && c.sendFrame(Bytes(27, 1)); },
            [](TestClient& c) {
                c.handshake() && c.sendPlaintext({0x02, '{', '}'});
            },
            [](TestClient& c) {
                c.handshake() && c.sendRaw(frameHeader(500));
                c.reset();
            },
        };
        for (const auto& abuse : abuses) {
            TestClient client(fixture.port());
            abuse(client);
        }
        TestClient after(fixture.port());
        EXPECT_TRUE(after.handshake()); // still serving
    }
    EXPECT_TRUE(eventually([&] { return openDescriptors() <= fdsBefore; }));
    EXPECT_TRUE(eventually([&] { return threads() <= threadsBefore; }));
}

} // namespace
} // namespace tandrel::test
