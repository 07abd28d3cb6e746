// What an authenticated peer may cost: frame size, the number of sessions, a thread each, how long
// a reply may wait on it; and which sessions a revocation ends.
#include "ControlTestSupport.h"
#include "control/SyncConnection.h"
#include "pairing/PairingStore.h"
#include "support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace tandrel::test {
namespace {

bool lists(TestClient& client) {
    if (!client.send(message(SyncMsgType::list)))
        return false;
    const auto reply = client.receive();
    return reply && reply->t == SyncMsgType::listOk;
}

// A well-formed list request, grown past the limit by a member the server ignores.
Bytes paddedList(std::size_t size) {
    const std::string plaintext = "\x01"
                                  R"({"t":"list","pad":")" +
                                  std::string(size, 'x') + R"("})";
    return Bytes(plaintext.begin(), plaintext.end());
}

TEST(SyncServerLimits, AnOversizedFrameAfterAuthEndsOnlyThatSession) {
    ServerFixture fixture;
    const auto token = fixture.pairClient("phone");
    auto bomb = authenticated(fixture.port(), "phone", token);
    auto bystander = authenticated(fixture.port(), "phone", token);

    // Just under the cap is still an ordinary request.
    ASSERT_TRUE(bomb->sendPlaintext(paddedList(60'000)));
    const auto answered = bomb->receive();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->t, SyncMsgType::listOk);

    // The server may close on the length alone, before the rest is sent.
    static_cast<void>(bomb->sendPlaintext(paddedList(1 << 20)));
    EXPECT_TRUE(bomb->closedSilently());
    EXPECT_TRUE(lists(*bystander));
}

TEST(SyncServerLimits, AuthenticatedSessionsAreCapped) {
    SessionLimits limits;
    limits.maxAuthenticated = 2;
    ServerFixture fixture(limits);
    const auto token = fixture.pairClient("phone");
    auto first = authenticated(fixture.port(), "phone", token);
    {
        auto second = authenticated(fixture.port(), "phone", token);

        TestClient third(fixture.port());
        ASSERT_TRUE(third.handshake());
        SyncMessage auth = message(SyncMsgType::auth);
        auth.clientId = "phone";
        auth.token = token;
        ASSERT_TRUE(third.send(auth));
        const auto refused = third.receive();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->t, SyncMsgType::error);
        EXPECT_EQ(refused->reason, "Too many sessions; try again later.");
        EXPECT_TRUE(third.closedSilently());
        // Switching ids within a session takes no new place.
        SyncMessage again = message(SyncMsgType::auth);
        again.clientId = "phone";
        again.token = token;
        ASSERT_TRUE(second->send(again));
        EXPECT_EQ(second->receive()->t, SyncMsgType::authOk);
    }
    // A place that ends is free again, once the server has seen the session end.
    EXPECT_TRUE(eventually([&] {
        TestClient replacement(fixture.port());
        SyncMessage auth = message(SyncMsgType::auth);
        auth.clientId = "phone";
        auth.token = token;
        if (!replacement.handshake() || !replacement.send(auth))
            return false;
        const auto reply = replacement.receive();
        return reply && reply->t == SyncMsgType::authOk && lists(replacement);
    }));
    EXPECT_TRUE(lists(*first));
}

SyncMessage authAs(const std::string& clientId, const std::string& token) {
    SyncMessage auth = message(SyncMsgType::auth);
    auth.clientId = clientId;
    auth.token = token;
    return auth;
}

// A device at its own cap gets in by ending its session that has waited longest, so it never
// holds every session: another device still gets in.
TEST(SyncServerLimits, OneDeviceCannotTakeEverySession) {
    EXPECT_EQ(SessionLimits{}.maxAuthenticatedPerClient, 16u);
    SessionLimits limits;
    limits.maxAuthenticated = 8;
    limits.maxAuthenticatedPerClient = 4;
    ServerFixture fixture(limits);
    const auto token = fixture.pairClient("phone");
    const auto otherToken = fixture.pairClient("tablet");
    std::vector<std::unique_ptr<TestClient>> sessions;
    for (int i = 0; i < 8; ++i)
        sessions.push_back(authenticated(fixture.port(), "phone", token));

    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(sessions[i]->closedSilently()) << i;
    for (int i = 4; i < 8; ++i)
        EXPECT_TRUE(lists(*sessions[i])) << i;
    auto tablet = authenticated(fixture.port(), "tablet", otherToken);
    EXPECT_TRUE(lists(*tablet));
}

// When every session of the device at its cap is answering, the newcomer is the one refused.
TEST(SyncServerLimits, ADeviceWhoseSessionsAreAllBusyIsRefusedAnother) {
    SessionLimits limits;
    limits.maxAuthenticatedPerClient = 2;
    HoldGate gate;
    ServerFixture fixture(limits, {}, [&gate](ServerFixture&, const std::string&) { gate.pass(); });
    const OpenOnExit opener{gate};
    TestClient first(fixture.port());
    ASSERT_TRUE(first.handshake());
    const auto paired = requestPairing(first, "phone", fixture.pin());
    ASSERT_TRUE(paired && paired->token);
    const auto token = *paired->token;
    ASSERT_TRUE(lists(first)); // done with pairing, so its own auth calls are behind it
    auto second = authenticated(fixture.port(), "phone", token);

    gate.hold(2);
    ASSERT_TRUE(first.send(authAs("phone", token)));
    ASSERT_TRUE(second->send(authAs("phone", token)));
    ASSERT_TRUE(eventually([&] { return gate.held() == 2; }));
    TestClient third(fixture.port());
    ASSERT_TRUE(third.handshake());
    ASSERT_TRUE(third.send(authAs("phone", token)));
    const auto refused = third.receive();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->t, SyncMsgType::error);
    EXPECT_EQ(refused->reason, "Too many sessions; try again later.");

    gate.open();
    EXPECT_EQ(first.receive()->t, SyncMsgType::authOk);
    EXPECT_EQ(second->receive()->t, SyncMsgType::authOk);
    EXPECT_TRUE(lists(first));
}

// A revocation that falls between the token check and the registration of a session still ends
// it: the session checks again once registered.
TEST(SyncServerLimits, ARevocationBetweenCheckAndRegistrationEndsTheSession) {
    std::atomic<bool> revokeNext{false};
    ServerFixture fixture({}, {}, [&revokeNext](ServerFixture& f, const std::string& clientId) {
        if (revokeNext.exchange(false)) {
            EXPECT_FALSE(f.store->removeClient(clientId, true));
            f.server->dropLiveSession(clientId);
        }
    });
    TestClient pairing(fixture.port());
    ASSERT_TRUE(pairing.handshake());
    const auto paired = requestPairing(pairing, "phone", fixture.pin());
    ASSERT_TRUE(paired && paired->token);
    const auto token = *paired->token;
    ASSERT_TRUE(lists(pairing)); // done with pairing, so its own auth calls are behind it

    revokeNext = true;
    TestClient client(fixture.port());
    ASSERT_TRUE(client.handshake());
    ASSERT_TRUE(client.send(authAs("phone", token)));
    const auto reply = client.receive();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->t, SyncMsgType::revoked);
    EXPECT_EQ(reply->reason, "Sync was removed on the Mac.");
    EXPECT_TRUE(client.closedSilently());
    EXPECT_TRUE(pairing.closedSilently());
}

TEST(SyncServerLimits, ASessionWithoutAThreadIsRefusedAlone) {
    std::atomic<int> starts{0};
    SessionLimits limits;
    // A thread for every session, none kept waiting for the next one, so that each connection
    // below meets its own start.
    limits.threadLinger = std::chrono::milliseconds::zero();
    // Every other thread cannot start, as when the system is out of tasks.
    limits.startThread = [&starts](std::function<void()> body) {
        if (starts++ % 2 == 1)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
    };
    ServerFixture fixture(limits);
    const auto token = fixture.pairClient("phone"); // start 0 runs

    TestClient refused(fixture.port()); // start 1 fails
    EXPECT_TRUE(refused.closedSilently());
    EXPECT_TRUE(fixture.waitForLog(
        "Session refused: could not start a thread (Resource temporarily unavailable)"));
    auto served = authenticated(fixture.port(), "phone", token); // start 2 runs
    EXPECT_TRUE(lists(*served));
}

TEST(SyncServerLimits, DroppingAClientEndsEverySessionAuthenticatedAsIt) {
    ServerFixture fixture;
    const auto token = fixture.pairClient("phone");
    const auto otherToken = fixture.pairClient("tablet");
    auto first = authenticated(fixture.port(), "phone", token);
    auto second = authenticated(fixture.port(), "phone", token);
    // Authenticated as the phone first, then as the tablet: it belongs to the tablet now.
    auto moved = authenticated(fixture.port(), "phone", token);
    SyncMessage auth = message(SyncMsgType::auth);
    auth.clientId = "tablet";
    auth.token = otherToken;
    ASSERT_TRUE(moved->send(auth));
    ASSERT_EQ(moved->receive()->t, SyncMsgType::authOk);

    fixture.server->dropLiveSession("phone");
    EXPECT_TRUE(first->closedSilently());
    EXPECT_TRUE(second->closedSilently());
    EXPECT_TRUE(lists(*moved));

    fixture.server->dropLiveSession("tablet");
    EXPECT_TRUE(moved->closedSilently());
}

// The most a socket's send buffer may grow to on this machine.
std::size_t largestSendBuffer() {
    std::ifstream file("/proc/sys/net/ipv4/tcp_wmem");
    std::size_t least = 0, initial = 0, most = 0;
    file >> least >> initial >> most;
    return most;
}

// A folder whose listing takes `bytes` or more of JSON: files of 200-character names cost about
// 450 bytes each.
std::filesystem::path folderListingAtLeast(const TempDir& dir, std::size_t bytes) {
    const auto root = dir / "Share";
    std::filesystem::create_directories(root);
    const int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (std::size_t i = 0; i <= bytes / 400; ++i) {
        const std::string name = std::to_string(i) + std::string(200, 'n');
        ::close(::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    }
    ::close(fd);
    return root;
}

// A phone that asks for a listing and stops reading it holds its session, its thread and the
// listing only until the send deadline: then its place is free for another device. Whether the
// reply waits on the reader in the server's write (more than both ends' buffers hold) or was all
// handed to the kernel (a listing the send buffer takes), which then waits on the reader's
// closed window.
TEST(SyncServerLimits, AReaderThatStopsMidListingIsDroppedAtTheSendDeadline) {
    EXPECT_EQ(SessionLimits{}.sendDeadline, std::chrono::seconds(60));
    const std::size_t beyondBuffers = 2 * largestSendBuffer() + (4 << 20);
    if (beyondBuffers > SyncConnection::largestJson)
        GTEST_SKIP() << "this machine's send buffers outgrow the largest listing";
    for (const std::size_t listingBytes : {beyondBuffers, std::size_t{100'000}}) {
        SCOPED_TRACE(listingBytes);
        TempDir dir;
        SessionLimits limits;
        limits.sendDeadline = 500ms;
        limits.maxAuthenticated = 1;
        ServerFixture fixture(limits, folderListingAtLeast(dir, listingBytes));
        const auto token =
            std::get<std::string>(fixture.store->pair("phone", "Phone", fixture.pin(), {}));
        const auto otherToken =
            std::get<std::string>(fixture.store->pair("tablet", "Tablet", fixture.pin(), {}));

        auto stalled = authenticated(fixture.port(), "phone", token);
        const int small = 4096;
        ASSERT_EQ(::setsockopt(stalled->fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
        ASSERT_TRUE(stalled->send(message(SyncMsgType::list)));

        EXPECT_TRUE(eventually([&] {
            TestClient other(fixture.port());
            if (!other.handshake() || !other.send(authAs("tablet", otherToken)))
                return false;
            const auto reply = other.receive();
            return reply && reply->t == SyncMsgType::authOk;
        }));
    }
}

} // namespace
} // namespace tandrel::test
