/*
 * Drives a running SyncServer over real connections and checks what a client sees: the reply to
 * each request, whether the session then stays open, and what reaches the log. The fixture class
 * pairs one device and revokes another before each of its tests, so they start with a token that
 * works and one that no longer does. A session goes through connect, handshake, then auth or pair,
 * and only after that is a listing answered. The later tests use no such fixture class: they set
 * their own limits, enter a network namespace or occupy a port, to check which addresses are
 * served and how a failed start is reported.
 */
#include "ControlTestSupport.h"

#include "pairing/PairingStore.h"
#include "support/Eventually.h"
#include "support/InNamespaces.h"
#include "support/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <netdb.h>
#include <netinet/in.h>
#include <sched.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace tandrel::test {
namespace {

// One exchange of a scripted session. The reason is compared even when it is left out, so a step
// without one demands a reply that carries none.
struct Step {
    SyncMessage request;
    std::optional<SyncMsgType> reply; // nothing: the server closes without a reply
    std::optional<std::string> reason = std::nullopt;
};

// Builds a request with just the credentials a test names; a field left as nullopt stays unset in
// the message, which is not the same as an empty string.
SyncMessage with(SyncMsgType type, std::optional<std::string> clientId,
                 std::optional<std::string> token = std::nullopt,
                 std::optional<std::string> pin = std::nullopt) {
    SyncMessage m = message(type);
    m.clientId = std::move(clientId);
    m.token = std::move(token);
    m.pin = std::move(pin);
    return m;
}

// GoogleTest builds a new object for each TEST_F, so each test has its own server, store and
// folder, and may unpair devices or stop the server without disturbing the others.
class SyncServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Three files, one of them in a subfolder, written out of order on purpose: the "LIST 3
        // files" log line and the order of the listing both depend on them.
        fixture.folder.write("b.txt", "bb");
        fixture.folder.write("A.txt", "a");
        fixture.folder.write("a/c.txt", "ccc");
        token = fixture.pairClient("phone");
        goneToken = fixture.pairClient("gone");
        // Marking the removal is what later lets the server answer "revoked" to this id; an id it
        // has never seen gets authFail instead.
        fixture.store->removeClient("gone", /*markRevoked=*/true);
        // A pairing is counted just after the device has its answer: both are, before a test
        // counts its own.
        ASSERT_TRUE(eventually([&] { return fixture.clientsChanged() == 2; }));
    }

    // Runs the steps on one connection; `staysOpen` says whether it is still open afterwards.
    void run(const char* what, const std::vector<Step>& steps, bool staysOpen) {
        // A failed ASSERT leaves only this helper, not the calling test, so the remaining rows of
        // a table still run; `what` tells which row failed.
        TestClient client(fixture.port());
        ASSERT_TRUE(client.handshake()) << what;
        for (const auto& step : steps) {
            ASSERT_TRUE(client.send(step.request)) << what;
            // A step without a reply must be the last one: the session is over, so the function
            // returns and staysOpen is not looked at.
            if (!step.reply) {
                EXPECT_TRUE(client.closedSilently()) << what;
                return;
            }
            auto reply = client.receive();
            ASSERT_TRUE(reply) << what;
            EXPECT_EQ(reply->t, *step.reply) << what;
            EXPECT_EQ(reply->reason, step.reason) << what;
        }
        // Open can only be judged by waiting a little, while a close is an event that can be
        // awaited.
        if (staysOpen)
            EXPECT_TRUE(client.staysOpen(100ms)) << what;
        else
            EXPECT_TRUE(client.closedSilently()) << what;
    }

    ServerFixture fixture;
    std::string token;
    std::string goneToken;
};

TEST_F(SyncServerTest, MessageTable) {
    using T = SyncMsgType;
    const auto removed = std::string("Sync was removed on the Mac.");
    const auto notPaired = std::string("Not paired.");
    // Each row has a connection of its own, because most of these answers end the session. The
    // last argument says whether it survives.
    run("list first", {{message(T::list), T::authFail, "Authenticate first."}}, false);
    run("auth then list",
        {{with(T::auth, "phone", token), T::authOk}, {message(T::list), T::listOk}}, true);
    run("auth revoked", {{with(T::auth, "gone", goneToken), T::revoked, removed}}, false);
    run("auth wrong token", {{with(T::auth, "phone", "nope"), T::authFail, notPaired}}, false);
    run("auth empty", {{message(T::auth), T::authFail, notPaired}}, false);
    run("pair wrong code",
        {{with(T::pair, "new", std::nullopt, "x"), T::pairFail, "Wrong pairing code."}}, false);
    run("unpair revoked", {{with(T::unpair, "gone", goneToken), T::revoked, removed}}, false);
    run("unpair unknown", {{with(T::unpair, "who", "t"), T::authFail, notPaired}}, false);
    // A message type meant for the other direction is answered with an error even before
    // authentication, not with "Authenticate first."
    run("client sends listOk", {{message(T::listOk), T::error, "Unsupported message"}}, false);
    run("client sends error", {{message(T::error), T::error, "Unsupported message"}}, false);
    run("re-auth after auth",
        {{with(T::auth, "phone", token), T::authOk}, {with(T::auth, "phone", token), T::authOk}},
        true);

    // All rows ran against one server, so its log holds the lines of all of them. The search is
    // for whole lines, not for parts of them.
    const auto lines = fixture.logLines();
    for (const char* line : {"Auth revoked for gone", "Auth rejected",
                             "Pair failed: Wrong pairing code.", "LIST 3 files"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(SyncServerTest, ListingCarriesFilesAndRevision) {
    TestClient client(fixture.port());
    ASSERT_TRUE(client.handshake());
    ASSERT_TRUE(client.send(with(SyncMsgType::auth, "phone", token)));
    ASSERT_EQ(client.receive()->t, SyncMsgType::authOk);
    ASSERT_TRUE(client.send(message(SyncMsgType::list)));
    auto reply = client.receive();
    ASSERT_TRUE(reply && reply->files);
    std::vector<std::string> paths;
    for (const auto& file : *reply->files)
        paths.push_back(file.path);
    // The files were created as b.txt, A.txt, a/c.txt, so this order is the listing's own. The
    // nested file appears by its path from the root, and the folder "a" has no entry.
    EXPECT_EQ(paths, (std::vector<std::string>{"A.txt", "a/c.txt", "b.txt"}));
    EXPECT_EQ(reply->revision, 7u);
    EXPECT_EQ(reply->token, std::nullopt);
}

TEST_F(SyncServerTest, PairWithoutNameThenListOnSameConnection) {
    TestClient client(fixture.port());
    ASSERT_TRUE(client.handshake());
    // SetUp has waited for its two pairings to be counted, so this starting value cannot still
    // move because of them.
    const int changedBefore = fixture.clientsChanged();
    ASSERT_TRUE(client.send(with(SyncMsgType::pair, "tablet", std::nullopt, fixture.pin())));
    auto ok = client.receive();
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->t, SyncMsgType::pairOk);
    EXPECT_TRUE(ok->token && !ok->token->empty());
    EXPECT_EQ(ok->serverId, fixture.store->serverId());
    EXPECT_EQ(ok->serverName, "Test Mac");
    // No name was sent with the request, so the log shows a general one in its place.
    EXPECT_TRUE(fixture.waitForLog("Paired iOS device"));
    // No auth request comes in between: a successful pairing also authenticates the connection it
    // was made on.
    ASSERT_TRUE(client.send(message(SyncMsgType::list)));
    EXPECT_EQ(client.receive()->t, SyncMsgType::listOk);
    // Checked after the listing, not right after pairOk: the count goes up only once the pairing
    // answer is out, so an earlier look could still find the old value.
    EXPECT_EQ(fixture.clientsChanged(), changedBefore + 1);
}

TEST_F(SyncServerTest, UnpairForgetsAndEnds) {
    TestClient client(fixture.port());
    ASSERT_TRUE(client.handshake());
    // Sent without an auth first: the request carries its own id and token.
    ASSERT_TRUE(client.send(with(SyncMsgType::unpair, "phone", token)));
    EXPECT_EQ(client.receive()->t, SyncMsgType::unpairOk);
    EXPECT_TRUE(client.closedSilently());
    EXPECT_TRUE(fixture.waitForLog("Client unpaired phone"));
    // The outcome is fail, not revoked: a device that leaves by itself is simply forgotten, unlike
    // "gone" in SetUp, which was removed with a revocation mark.
    EXPECT_EQ(fixture.store->auth("phone", token), AuthOutcome::fail);
}

TEST_F(SyncServerTest, UndecodableRequestsEndTheSessionWithoutReply) {
    const std::vector<Bytes> plaintexts = {
        {0x01, '{', 'x'},
        [] {
            // Valid JSON whose type differs from the real one only by its capital letter. The
            // buffer is filled with 0x01 and the 12 characters are copied in from index 1, so the
            // first of the 13 bytes remains 0x01.
            std::string json = R"({"t":"Auth"})";
            Bytes b(1 + json.size(), 0x01);
            std::copy(json.begin(), json.end(), b.begin() + 1);
            return b;
        }(),
        {0x02, '{', '}'},
    };
    // A new connection for each input, since each one is expected to end its session.
    for (const auto& plain : plaintexts) {
        TestClient client(fixture.port());
        ASSERT_TRUE(client.handshake());
        ASSERT_TRUE(client.sendPlaintext(plain));
        EXPECT_TRUE(client.closedSilently());
    }
}

TEST_F(SyncServerTest, LaterSessionOfSameClientIsTheLiveOne) {
    TestClient earlier(fixture.port()), later(fixture.port());
    for (auto* client : {&earlier, &later}) {
        ASSERT_TRUE(client->handshake());
        ASSERT_TRUE(client->send(with(SyncMsgType::auth, "phone", token)));
        ASSERT_EQ(client->receive()->t, SyncMsgType::authOk);
    }
    // The earlier one ends; the later stays registered and is the one dropped.
    ASSERT_TRUE(earlier.send(message(SyncMsgType::error)));
    // The error reply has to be read first, so that closedSilently meets nothing but the close.
    ASSERT_TRUE(earlier.receive());
    ASSERT_TRUE(earlier.closedSilently());
    // The earlier session has already ended, so this passes only if its end did not take the later
    // session's registration away with it.
    fixture.server->dropLiveSession("phone");
    EXPECT_TRUE(later.closedSilently());
    EXPECT_TRUE(fixture.waitForLog("Dropped live session for revoked client"));
}

TEST_F(SyncServerTest, DropWithoutSessionLogsNothing) {
    // The log already has lines from SetUp, so the test compares counts instead of expecting an
    // empty log.
    const auto before = fixture.logLines().size();
    fixture.server->dropLiveSession("nobody");
    EXPECT_EQ(fixture.logLines().size(), before);
}

TEST_F(SyncServerTest, IdleSessionDoesNotBlockOthers) {
    TestClient idle(fixture.port());
    ASSERT_TRUE(idle.handshake());
    ASSERT_TRUE(idle.send(with(SyncMsgType::auth, "phone", token)));
    ASSERT_EQ(idle.receive()->t, SyncMsgType::authOk);

    // Pairing and listing both have to finish while the first session is connected and sends
    // nothing.
    TestClient second(fixture.port());
    ASSERT_TRUE(second.handshake());
    ASSERT_TRUE(second.send(with(SyncMsgType::pair, "ipad", std::nullopt, fixture.pin())));
    ASSERT_EQ(second.receive()->t, SyncMsgType::pairOk);
    ASSERT_TRUE(second.send(message(SyncMsgType::list)));
    EXPECT_EQ(second.receive()->t, SyncMsgType::listOk);
    EXPECT_TRUE(idle.staysOpen(50ms));
}

TEST_F(SyncServerTest, StartTwiceDoesNothingAndStopEndsSessions) {
    const auto before = fixture.logLines().size();
    // nullopt means no failure. The unchanged log shows that the second call did not go through a
    // start again.
    EXPECT_EQ(fixture.server->start(), std::nullopt);
    EXPECT_EQ(fixture.logLines().size(), before);

    TestClient client(fixture.port());
    ASSERT_TRUE(client.handshake());
    ASSERT_TRUE(client.send(with(SyncMsgType::auth, "phone", token)));
    ASSERT_EQ(client.receive()->t, SyncMsgType::authOk);
    fixture.server->stop();
    EXPECT_TRUE(client.closedSilently());
    EXPECT_TRUE(fixture.waitForLog("Stopped"));
    // After stop even the TCP connection fails, so the listening socket is closed too, not just
    // the sessions.
    EXPECT_FALSE(TestClient(fixture.port()).connected());
}

// DNS-SD advertises the port on IPv6 as on IPv4: a phone may take either address.
TEST_F(SyncServerTest, ThePortServesIPv6AndIPv4Alike) {
    if (!hasIPv6Loopback())
        GTEST_SKIP() << "this machine has no IPv6 loopback address";
    // The client's source address also picks the family, so the two rounds reach the same port
    // over IPv6 and over IPv4.
    for (const char* source : {"::1", "127.0.0.1"}) {
        TestClient client(fixture.port(), source);
        ASSERT_TRUE(client.connected()) << source;
        ASSERT_TRUE(client.handshake()) << source;
        ASSERT_TRUE(client.send(with(SyncMsgType::auth, "phone", token))) << source;
        ASSERT_EQ(client.receive()->t, SyncMsgType::authOk) << source;
        ASSERT_TRUE(client.send(message(SyncMsgType::list))) << source;
        EXPECT_EQ(client.receive()->t, SyncMsgType::listOk) << source;
    }
}

// An IPv6 peer counts by its /64 and an IPv4 one by its address, as on the HTTP port.
TEST(SyncServerSources, IPv6PeersCountByPrefixBesideIPv4Ones) {
    if (!hasIPv6Loopback())
        GTEST_SKIP() << "this machine has no IPv6 loopback address";
    SessionLimits limits;
    limits.maxUnauthenticatedPerSource = 1;
    ServerFixture fixture(limits);
    // Still in its key agreement: a newcomer cannot take its place.
    TestClient first(fixture.port(), "::1");
    ASSERT_TRUE(first.connected());
    TestClient second(fixture.port(), "::1");
    EXPECT_TRUE(second.closedSilently());
    // The first 64 bits of ::1 are all zero, which is why the log names the source ::/64.
    EXPECT_TRUE(fixture.waitForLog("Control refused a connection from ::/64: too many sessions "
                                   "waiting to authenticate; places held by ::/64 (1)"));
    TestClient mapped(fixture.port(), "127.0.0.1");
    EXPECT_TRUE(mapped.handshake());
}

// Whether the server at `address` (numeric, either family) and `port` answers a hello with its
// own.
bool answersHello(const std::string& address, std::uint16_t port) {
    // The family is left unspecified, so one call parses both kinds of address, and the numeric
    // flags keep name lookups out of it.
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool answered = false;
    if (fd >= 0 && ::connect(fd, found->ai_addr, found->ai_addrlen) == 0) {
        // The magic, then the curve's base point as the public key.
        const std::array<char, 36> hello{'T', 'D', '1', '\n', 9};
        // As long as the hello: 4 bytes of magic and a 32-byte public key.
        std::array<char, 36> reply{};
        std::size_t got = 0;
        bool open = ::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) ==
                    static_cast<ssize_t>(hello.size());
        // TCP may deliver the reply in pieces, say 20 bytes and then 16, so reading goes on until
        // all 36 are in. A close or an error ends the loop early and leaves got short.
        while (open && got < reply.size()) {
            const auto n = ::recv(fd, reply.data() + got, reply.size() - got, 0);
            open = n > 0;
            got += open ? static_cast<std::size_t>(n) : 0;
        }
        // Only the length and the magic are checked; the key that follows may be anything.
        answered = got == reply.size() && std::string_view(reply.data(), 4) == "TD1\n";
    }
    if (fd >= 0)
        ::close(fd);
    ::freeaddrinfo(found);
    return answered;
}

// On a link of a network namespace of the test's own: the addresses DNS-SD advertises for the
// link, IPv6 and IPv4, both reach the control port.
TEST(SyncServerStart, EveryAddressOfALinkIsServed) {
    // The callback hands back its findings as one string, and the expectations are checked out
    // here.
    const auto seen = inNamespaces(CLONE_NEWNET, [] {
        // Both ends of the veth pair must be up for the link to have a carrier, and lo must be up
        // because traffic to the machine's own addresses runs over it. With nodad the IPv6 address
        // is usable at once instead of staying tentative during duplicate address detection.
        if (std::system("ip link set lo up && ip link add lan0 type veth peer name lan1 && "
                        "ip link set lan1 up && ip link set lan0 up && "
                        "ip addr add 10.9.0.1/24 dev lan0 && "
                        "ip -6 addr add fd00:213::1/64 dev lan0 nodad") != 0)
            return std::string("no link");
        ServerFixture fixture;
        std::string out;
        for (const char* address : {"fd00:213::1", "10.9.0.1"})
            out += std::string(address) +
                   (answersHello(address, fixture.port()) ? " answers\n" : " refuses\n");
        return out;
    });
    // Either no namespace could be made or the link commands failed in it; both say something
    // about the machine, not about the server, so the test is skipped.
    if (!seen || *seen == "no link")
        GTEST_SKIP() << "this machine does not let the test make a network namespace with a link";
    EXPECT_EQ(*seen, "fd00:213::1 answers\n10.9.0.1 answers\n");
}

TEST(SyncServerStart, TakenPortFailsWithBindFailed) {
    // Occupies a port for the server to collide with. sin_port is zero, so the kernel picks a free
    // one, and getsockname writes it back into address.
    const int other = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(other, 1), 0);
    ::getsockname(other, reinterpret_cast<sockaddr*>(&address), &length);
    const auto port = ntohs(address.sin_port);

    ControlServerConfig config;
    config.root = "/nonexistent";
    config.port = port;
    auto server = std::make_shared<SyncServer>(config);
    // The same collision is seen at two levels: listen gives the kind of error and the port, start
    // turns it into the sentence shown to a user.
    EXPECT_EQ(server->listen(),
              (SyncServer::ServerError{SyncServer::ServerError::Kind::bindFailed, port, {}}));
    // Held by this same account: nobody else to name.
    EXPECT_EQ(server->start(),
              (StartFailure{"Could not bind port " + std::to_string(port) + ".", port, {}}));
    ::close(other);
}

} // namespace
} // namespace tandrel::test
