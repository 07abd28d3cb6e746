#include "app/LocalControlServer.h"
#include "support/DaemonProcess.h"

#include <asio/io_context.hpp>
#include <asio/local/stream_protocol.hpp>
#include <asio/read_until.hpp>
#include <asio/write.hpp>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

using namespace tandrel;
using namespace tandrel::test;
using nlohmann::json;

namespace {

using Local = asio::local::stream_protocol;

// One connection to the daemon's local control socket, read a line at a time.
class Connection {
  public:
    explicit Connection(const DaemonProcess& daemon) {
        socket_.connect(Local::endpoint((daemon.runtime() / "tandrel/control.sock").string()));
    }
    void send(const json& message) { asio::write(socket_, asio::buffer(message.dump() + "\n")); }
    // Blocks until a whole line is there and throws if the connection ends first. One read may
    // bring in more than a line: with {"a":1} and a newline at the front, n is 8, so 7 characters
    // are parsed, 8 are erased and the rest waits in buffer_ for the next call.
    json next() {
        const auto n = asio::read_until(socket_, asio::dynamic_buffer(buffer_), '\n');
        auto message = json::parse(buffer_.substr(0, n - 1));
        buffer_.erase(0, n);
        return message;
    }
    // Takes the next line as the reply, so it suits a connection that has not subscribed; on a
    // subscribed one a change could come first.
    json ask(const json& request) {
        send(request);
        return next();
    }
    // Reads what is left; whether the daemon then closed the connection.
    bool closedByPeer() {
        std::array<char, 65536> sink;
        std::error_code ec;
        // Lines still queued are read and discarded until a read fails. A reset counts as closed
        // too, since a peer that closes with unread input can cause one instead of an end of file.
        while (!ec)
            socket_.read_some(asio::buffer(sink), ec);
        return ec == asio::error::eof || ec == asio::error::connection_reset;
    }

  private:
    // Must stay declared before socket_, which is constructed from it. Nothing runs it, as all
    // calls here are synchronous.
    asio::io_context io_;
    Local::socket socket_{io_};
    std::string buffer_;
};

// The first line after the request is the snapshot; changes follow it on the same connection.
json subscribeTo(Connection& connection) {
    connection.send({{"cmd", "subscribe"}});
    return connection.next();
}

// `tandrelctl watch` running beside the test, read a line at a time.
class Watch {
  public:
    // The shell command carries the daemon's environment so that tandrelctl finds this instance,
    // and 2>&1 puts its error output into the same pipe for line() to read.
    Watch(const DaemonProcess& daemon, const std::string& arguments) {
        const auto command = "env " + daemon.environment() + " " +
                             (binDir() / "tandrelctl").string() + " " + arguments + " watch 2>&1";
        pipe_ = ::popen(command.c_str(), "r");
    }
    // finish() clears pipe_, so a watch that the test has already finished is not closed twice.
    ~Watch() {
        if (pipe_)
            finish();
    }
    // Keeps the newline, so a blank line is still not empty; an empty result means the end of the
    // output.
    std::string line() {
        std::array<char, 65536> text{};
        if (!pipe_ || !std::fgets(text.data(), text.size(), pipe_))
            return {};
        return text.data();
    }
    // Waits for the watch to end; its exit status.
    int finish() {
        // The pipe must still be open here. A watch ended by a signal has no exit status and gives
        // -1.
        const int status = ::pclose(pipe_);
        pipe_ = nullptr;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    FILE* pipe_ = nullptr;
};

class SubscriptionTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(daemon.start()) << daemon.stderrText(); }
    DaemonProcess daemon;
};

} // namespace

TEST_F(SubscriptionTest, SnapshotThenEveryChangeInOrderTheSameForEverySubscriber) {
    Connection first(daemon), second(daemon);
    const json snapshot = subscribeTo(first);
    EXPECT_EQ(snapshot["v"], 1);
    EXPECT_EQ(snapshot["event"], "snapshot");
    EXPECT_EQ(snapshot["sharing"], true);
    EXPECT_EQ(snapshot["folder"], (daemon.home() / "Tandrel").string());
    EXPECT_EQ(snapshot["controlPort"], daemon.port());
    EXPECT_EQ(snapshot["devices"], json::array());
    for (const char* member : {"code", "codeNotice", "lockedUntil", "transferring", "cable",
                               "revision", "notice", "launchAtLogin", "launchAtLoginError"})
        EXPECT_TRUE(snapshot.contains(member)) << member;
    // The comparison includes seq, so both connections subscribe before the first change is
    // provoked.
    EXPECT_EQ(subscribeTo(second), snapshot) << "a second subscriber starts from the same state";

    ASSERT_EQ(daemon.ctl("stop").exitCode, 0);
    ASSERT_EQ(daemon.ctl("start").exitCode, 0);
    const std::string code = json::parse(daemon.ctl("--json code --new").out)["code"];

    // Each subscriber: consecutive numbers, the stop, the start and the new code in that order.
    std::vector<json> seen[2];
    for (int i = 0; i < 2; ++i) {
        Connection& subscriber = i == 0 ? first : second;
        // Each subscriber counts from the same snapshot: if that had seq 4, its first change must
        // be 5, and a lost or repeated change breaks the count.
        std::uint64_t seq = snapshot["seq"];
        int step = 0;
        while (step < 3) {
            json change = subscriber.next();
            EXPECT_EQ(change["event"], "change");
            EXPECT_EQ(change["seq"], ++seq);
            // A change may lack the member looked for, so each default is a value that does not
            // match: true while waiting for the stop, false while waiting for the start. Changes
            // that match no step are still numbered and kept.
            if (step == 0 && change.value("sharing", true) == false)
                ++step;
            else if (step == 1 && change.value("sharing", false) == true)
                ++step;
            else if (step == 2 && change.value("code", std::string()) == code)
                ++step;
            seen[i].push_back(change);
        }
    }
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(SubscriptionTest, ASubscriberThatStopsReadingIsDroppedAndTheDaemonServesOn) {
    Connection stuck(daemon);
    stuck.send({{"cmd", "subscribe"}}); // and never reads again

    // Every new code is a change the stuck subscriber is sent; its socket fills, then its queue.
    Connection requests(daemon);
    bool dropped = false;
    std::string code;
    for (int i = 0; i < 200000 && !dropped; ++i) {
        // Each reply is read, so this connection does not fill up like the stuck one. The log is
        // searched only after every 256th request.
        code = requests.ask({{"cmd", "code"}, {"new", true}})["code"];
        if (i % 256 == 255)
            dropped = daemon.stderrText().find("Dropped a state subscriber") != std::string::npos;
    }
    ASSERT_TRUE(dropped || daemon.logged("Dropped a state subscriber")) << daemon.stderrText();
    EXPECT_TRUE(stuck.closedByPeer());

    EXPECT_EQ(daemon.ctl("status").exitCode, 0);
    Connection fresh(daemon);
    // The last code handed out must be in a new snapshot, which shows that changes were still
    // applied around the drop.
    EXPECT_EQ(subscribeTo(fresh)["code"], code);
}

TEST_F(SubscriptionTest, PeersOfAnotherUserAreRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as another user needs root";
    const auto other = daemon.ctl("watch", "setpriv --reuid=65534 --regid=65534 --clear-groups");
    EXPECT_NE(other.exitCode, 0);
    EXPECT_EQ(other.out.find("snapshot"), std::string::npos) << other.out;
    EXPECT_EQ(daemon.ctl("status").exitCode, 0);
}

TEST_F(SubscriptionTest, WatchPrintsEachChangeAndEndsWhenTheInstanceGoes) {
    Watch asJson(daemon, "--json");
    Watch asText(daemon, "");
    const json snapshot = json::parse(asJson.line());
    EXPECT_EQ(snapshot["event"], "snapshot");
    const std::string first = asText.line();
    EXPECT_EQ(first.rfind("#", 0), 0u) << first;
    EXPECT_EQ(first.find(" snapshot "), 1 + snapshot["seq"].dump().size()) << first;
    EXPECT_NE(first.find(" sharing=yes "), std::string::npos) << first;
    EXPECT_NE(first.find(" folder=" + (daemon.home() / "Tandrel").string() + " "),
              std::string::npos)
        << first;

    ASSERT_EQ(daemon.ctl("stop").exitCode, 0);
    const json change = json::parse(asJson.line());
    EXPECT_EQ(change["seq"], snapshot["seq"].get<std::uint64_t>() + 1);
    EXPECT_EQ(change["sharing"], false);
    // The snapshot's checks come first, a line each.
    std::string next;
    while (!(next = asText.line()).empty() && !next.starts_with("#"))
        ;
    EXPECT_EQ(next, "#" + change["seq"].dump() + " sharing=no\n");

    // Asked to quit, the instance says so last, so that a front end leaves instead of waiting.
    ASSERT_EQ(daemon.ctl("quit").exitCode, 0);
    EXPECT_EQ(daemon.wait(), 0);
    // The last message before the watch ends (and says so on stderr).
    json last;
    for (std::string line; !(line = asJson.line()).empty();)
        if (auto message = json::parse(line, nullptr, false); message.is_object())
            last = message;
    EXPECT_EQ(last.value("event", std::string()), "quit");
    std::string rest, line;
    while (!(line = asText.line()).empty())
        rest += line;
    EXPECT_NE(rest.find(" quit\ntandrelctl: Tandrel has stopped"), std::string::npos) << rest;
    EXPECT_NE(rest.find("Tandrel has stopped"), std::string::npos) << rest;
    EXPECT_EQ(asText.finish(), 0);
    EXPECT_EQ(asJson.finish(), 0);
}

TEST_F(SubscriptionTest, AFileAddedToTheFolderReachesTheWatchAsANewRevision) {
    Watch asJson(daemon, "--json");
    const json snapshot = json::parse(asJson.line());
    const std::uint64_t before = snapshot["revision"];
    { std::ofstream(daemon.home() / "Tandrel/new.txt") << "new"; }
    // The watcher's settle time passes first; the line waits for it.
    json change;
    do
        change = json::parse(asJson.line());
    while (!change.contains("revision"));
    EXPECT_EQ(change["event"], "change");
    EXPECT_GT(change["revision"].get<std::uint64_t>(), before);
    EXPECT_EQ(json::parse(daemon.ctl("--json status").out)["revision"], change["revision"]);
    daemon.stop(); // which ends the watch
}

TEST_F(SubscriptionTest, WatchPrintsTheChecksAsTheDoctorDoes) {
    Watch asText(daemon, "");
    // Message lines ("#seq ...") until the checks come, in the snapshot or a change after it.
    std::string line;
    while ((line = asText.line()).starts_with("#"))
        EXPECT_EQ(line.find("checks="), std::string::npos) << line;
    // Then a line per check: its state and summary, as `tandrelctl doctor` prints it.
    EXPECT_TRUE(line.starts_with("ok       ") || line.starts_with("note     ") ||
                line.starts_with("PROBLEM  "))
        << line;
    EXPECT_EQ(line.find('{'), std::string::npos) << line;
    daemon.stop(); // which ends the watch
}
