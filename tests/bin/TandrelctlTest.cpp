/*
 * Drives a tandreld process with tandrelctl commands and checks exit codes, printed text, JSON
 * replies, the log and the settings file. The fixture stores one paired device and starts the
 * daemon before each test body, while the plain tests build a process of their own. Settings have
 * to be in place before start(), so a test that needs other ones stops the daemon, changes them
 * and starts it again. TestClient plays the device side over the control port, which lets a test
 * see what a command does to a live or returning session. Exit code 1 stands for a refused
 * request, and 2 for a wrong command line or no running instance.
 */
#include "control/ControlTestSupport.h"
#include "support/DaemonProcess.h"
#include "support/PortPair.h"
#include "usb/USBDevicePort.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/v6_only.hpp>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <thread>

using namespace tandrel;
using namespace tandrel::test;
using nlohmann::json;

namespace {

// Output that is not JSON gives a discarded value instead of a parse exception; looking up a key
// in it then throws, which fails the test. An error line mixed into the output has the same
// effect.
json jsonOf(const CommandResult& r) {
    return json::parse(r.out, nullptr, false);
}

class TandrelctlTest : public ::testing::Test {
  protected:
    // The stored list is wrapped twice: the array is text inside "data", and that object is dumped
    // to text again as the setting's value. A createdAt of 0 is later listed as
    // 2001-01-01T00:00:00Z, so the count starts in 2001 and not in 1970.
    void SetUp() override {
        // One paired device, as a previous run would have stored it.
        daemon.settings["pairedClients"] =
            json{{"data", R"([{"clientId":"dev-1","name":"Ann's iPad","createdAt":0}])"}}.dump();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs its commands
        // against a daemon that did not start.
        ASSERT_TRUE(daemon.start()) << daemon.stderrText();
    }
    // Its settings can be changed between stop() and the next start(), as the tests with port
    // 70000 do.
    DaemonProcess daemon;
};

} // namespace

TEST_F(TandrelctlTest, StatusCodeAndDevicesDescribeTheRunningInstance) {
    auto status = daemon.ctl("status");
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_NE(status.out.find("Sharing:  yes"), std::string::npos) << status.out;
    EXPECT_NE(status.out.find((daemon.home() / "Tandrel").string()), std::string::npos);

    auto s = jsonOf(daemon.ctl("--json status"));
    EXPECT_EQ(s["sharing"], true);
    EXPECT_EQ(s["controlPort"], daemon.port());
    // The two ports are a pair: HTTP is always the control port plus one. That is why 65534 is the
    // highest port that can be chosen.
    EXPECT_EQ(s["httpPort"], daemon.port() + 1);
    EXPECT_EQ(s["usbPort"], usbDevicePort);
    EXPECT_EQ(s["cable"], false);
    EXPECT_EQ(s["transferring"], false);
    // The count for a folder that has just been shared; switching to another folder is expected to
    // give 1 again.
    EXPECT_EQ(s["revision"], 1);

    auto code = jsonOf(daemon.ctl("--json code"));
    const std::string pin = code["code"];
    // The code travels as text; a JSON number would already have thrown at the conversion to a
    // string.
    EXPECT_EQ(pin.size(), 6u);
    EXPECT_TRUE(code["notice"].is_null());
    // Asking without --new must not replace the code, so the text form still shows the one the
    // JSON form gave.
    EXPECT_EQ(daemon.ctl("code").out, "Pairing code: " + pin + "\n");
    auto fresh = jsonOf(daemon.ctl("--json code --new"));
    EXPECT_NE(fresh["code"], pin);
    // The replacement has to last: a later plain request gives the new code, not the old one.
    EXPECT_EQ(jsonOf(daemon.ctl("--json code"))["code"], fresh["code"]);

    auto devices = jsonOf(daemon.ctl("--json devices"));
    ASSERT_EQ(devices["devices"].size(), 1u);
    EXPECT_EQ(devices["devices"][0]["id"], "dev-1");
    // The stored record has no kind, yet the reply supplies one.
    EXPECT_EQ(devices["devices"][0]["kind"], "ipad");
    EXPECT_EQ(devices["devices"][0]["pairedAt"], "2001-01-01T00:00:00Z");
    EXPECT_NE(daemon.ctl("devices").out.find("Ann's iPad"), std::string::npos);
    // The code never reaches the log.
    EXPECT_EQ(daemon.stderrText().find(pin), std::string::npos);
}

TEST_F(TandrelctlTest, StatusSaysWhySharingFailed) {
    daemon.stop();
    // Too large for a 16-bit port. The daemon is still expected to start and to answer commands;
    // only sharing fails, and the status carries the reason.
    daemon.settings["port"] = "70000";
    ASSERT_TRUE(daemon.start()) << daemon.stderrText();
    const std::string reason =
        "The port 70000 in the settings cannot be used; choose a port from 1 to 65534.";
    const auto status = daemon.ctl("status");
    // The text searched for spans two lines, so the problem must come directly below the sharing
    // state.
    EXPECT_NE(status.out.find("Sharing:  no\nProblem:  " + reason + "\n"), std::string::npos)
        << status.out;
    EXPECT_EQ(jsonOf(daemon.ctl("--json status"))["failure"], reason);
}

TEST_F(TandrelctlTest, RevokeRemovesTheDeviceAndRefusesUnknownIds) {
    auto unknown = daemon.ctl("revoke nobody");
    // The command line is well formed and the daemon refuses the request, hence 1 and not the 2 of
    // a usage error.
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.out.find("No paired device has the id nobody."), std::string::npos);

    EXPECT_EQ(daemon.ctl("revoke dev-1").exitCode, 0);
    EXPECT_TRUE(jsonOf(daemon.ctl("--json devices"))["devices"].empty());
    EXPECT_TRUE(daemon.logged("Revoked Ann's iPad")) << daemon.stderrText();
}

TEST_F(TandrelctlTest, RevokeCutsTheOpenSessionOfTheDevice) {
    const std::string pin = jsonOf(daemon.ctl("--json code"))["code"];
    // Pairs a second device over a real session, because the fixture's device exists only as a
    // stored record and has no connection to cut.
    TestClient device(daemon.port());
    ASSERT_TRUE(device.handshake());
    auto paired = requestPairing(device, "dev-2", pin, "Desk iPhone");
    ASSERT_TRUE(paired);
    ASSERT_EQ(paired->t, SyncMsgType::pairOk);
    // The session stays open and authenticated until the device is revoked.
    ASSERT_TRUE(device.send(message(SyncMsgType::list)));
    // An answer to the list request shows that pairing alone authenticated the session: no auth
    // message was sent.
    auto listed = device.receive();
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->t, SyncMsgType::listOk);
    // The fixture's device and the one just paired.
    EXPECT_EQ(jsonOf(daemon.ctl("--json devices"))["devices"].size(), 2u);

    EXPECT_EQ(daemon.ctl("revoke dev-2").exitCode, 0);
    EXPECT_TRUE(device.closedSilently());

    TestClient again(daemon.port());
    ASSERT_TRUE(again.handshake());
    SyncMessage auth = message(SyncMsgType::auth);
    auth.clientId = "dev-2";
    // The token is the one pairing issued, so the refusal below comes from the revocation and not
    // from a missing or wrong token.
    auth.token = paired->token;
    ASSERT_TRUE(again.send(auth));
    auto refused = again.receive();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->t, SyncMsgType::revoked);
}

TEST_F(TandrelctlTest, ShareSwitchesTheFolderAndRefusesWhatIsNotAFolder) {
    daemon.dir().write("other/readme.txt", "hi");
    daemon.dir().write("file.txt", "x");
    const auto missing = daemon.dir() / "missing";
    const auto file = daemon.dir() / "file.txt";
    // Two different refusals: a path with nothing at it, and a path that exists but is a plain
    // file.
    for (const auto& [bad, says] :
         {std::pair{missing, "The folder " + missing.string() + " does not exist."},
          std::pair{file, "Not a folder: " + file.string()}}) {
        auto r = daemon.ctl("share " + bad.string());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
    }
    auto r = daemon.ctl("--json share " + (daemon.dir() / "other").string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    auto s = jsonOf(r);
    EXPECT_EQ(s["folder"], (daemon.dir() / "other").string());
    EXPECT_EQ(s["sharing"], true);
    // The new folder starts its own count, so the number does not carry on from the folder shared
    // before.
    EXPECT_EQ(s["revision"], 1);
    // Read straight after the reply with no wait, so the daemon must have written the folder to
    // disk before it answered.
    auto stored = json::parse(std::ifstream(daemon.settingsFile()));
    EXPECT_EQ(stored["folderPath"], (daemon.dir() / "other").string());
}

TEST_F(TandrelctlTest, StopAndQuit) {
    auto stopped = jsonOf(daemon.ctl("--json stop"));
    EXPECT_EQ(stopped["sharing"], false);
    EXPECT_EQ(daemon.ctl("quit").exitCode, 0);
    // The instance leaves by itself; afterwards nobody answers.
    EXPECT_EQ(daemon.wait(), 0);
    // With the process gone the command finds no instance, which is 2 and not the 1 of a refusal.
    EXPECT_EQ(daemon.ctl("status").exitCode, 2);
}

// Sharing just started: the Avahi daemon has not answered the publication yet, so DNS-SD is
// checking, not passed, whether or not the daemon runs.
TEST_F(TandrelctlTest, StartSaysDnsSdIsCheckingNotFine) {
    // The fixture's daemon is already sharing; stopping first makes the start below begin a new
    // publication, whose pending state is what the test looks at.
    ASSERT_EQ(daemon.ctl("stop").exitCode, 0);
    const auto started = jsonOf(daemon.ctl("--json start"));
    EXPECT_EQ(started["sharing"], true);
    // The doctor's own checks may still be running too, if its first report is not in yet.
    ASSERT_FALSE(started["checking"].empty()) << started.dump();
    // DNS-SD must be the first entry, even when other checks are still pending behind it.
    const auto& dnsSd = started["checking"][0];
    EXPECT_EQ(dnsSd["check"], "dnsSd");
    EXPECT_EQ(dnsSd["level"], "pending");
    EXPECT_EQ(dnsSd["code"], "dnsSd.publishing");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(dnsSd["params"], (json{{"name", "Tandrel"}}));
    // A check that is still pending must not be counted as a problem at the same time.
    for (const auto& problem : started["problems"])
        EXPECT_NE(problem["check"], "dnsSd") << problem.dump();

    // Stops again so that the text form is also seen right after a start.
    ASSERT_EQ(daemon.ctl("stop").exitCode, 0);
    const auto human = daemon.ctl("start");
    EXPECT_EQ(human.exitCode, 0);
    EXPECT_NE(human.out.find("Checking: DNS-SD: publishing \"Tandrel\" through the Avahi daemon\n"),
              std::string::npos)
        << human.out;
}

// A failure's code travels beside its unchanged text.
TEST_F(TandrelctlTest, TheFailureCarriesItsCode) {
    daemon.stop();
    daemon.settings["port"] = "70000";
    ASSERT_TRUE(daemon.start()) << daemon.stderrText();
    const auto status = jsonOf(daemon.ctl("--json status"));
    EXPECT_EQ(status["failureCode"], "host.portOutOfRange");
    // The parameter is the setting's own text, not a number, so a front end can word the message
    // itself and still show what was stored.
    EXPECT_EQ(status["failureParams"], (json{{"port", "70000"}}));
    EXPECT_TRUE(status["noticeCode"].is_null());
}

TEST_F(TandrelctlTest, ASecondDaemonSaysSoAndLeavesTheFirstRunning) {
    // The time limit ends a second daemon that wrongly keeps running. timeout then exits with 124,
    // so the check for 1 fails instead of the test hanging.
    auto second = daemon.run("timeout 120 " + (binDir() / "tandreld").string());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.out.find("Tandrel is already running."), std::string::npos) << second.out;
    EXPECT_EQ(daemon.ctl("status").exitCode, 0);
}

TEST_F(TandrelctlTest, AnotherUsersProcessIsRefused) {
    // Open the folder and socket to everyone so only the peer check stands in the way. tandrelctl
    // would not go through a folder open to others, so the other user connects with Python.
    const auto folder = daemon.runtime() / "tandrel";
    ::chmod(daemon.dir().path().c_str(), 0755);
    ::chmod(daemon.runtime().c_str(), 0755);
    ::chmod(folder.c_str(), 0755);
    ::chmod((folder / "control.sock").c_str(), 0666);
    // Three attempts, each refused; the log tells of the first only, like every line that
    // repeats as long as a fault lasts.
    auto r = daemon.run("setpriv --reuid=65534 --regid=65534 --clear-groups /usr/bin/python3 -c "
                        "'import socket, sys\nfor _ in range(3):\n"
                        " s = socket.socket(socket.AF_UNIX); s.connect(sys.argv[1]); "
                        "print(\"reply:\", s.recv(4096))' " +
                        (folder / "control.sock").string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // An empty read is the end of the stream: each connection was accepted and then closed without
    // a byte of reply.
    EXPECT_EQ(r.out, "reply: b''\nreply: b''\nreply: b''\n");
    EXPECT_TRUE(daemon.logged("Refused a local control connection from user 65534"))
        << daemon.stderrText();
    ::chmod(folder.c_str(), 0700);
    // The folder has to be private again before this, since tandrelctl will not use one that is
    // open to others.
    EXPECT_EQ(daemon.ctl("status").exitCode, 0);
    const auto log = daemon.stderrText();
    // The first and the last match are at the same place, so the line occurs once for three
    // refusals. If it were missing, both searches would agree too, which is why its presence is
    // checked above.
    EXPECT_EQ(log.find("Refused a local control connection from user 65534"),
              log.rfind("Refused a local control connection from user 65534"))
        << log;
}

TEST_F(TandrelctlTest, TerminationStopsCleanly) {
    // stop() returns the exit status, so 0 means the daemon ended in an orderly way and was not
    // killed by the signal.
    EXPECT_EQ(daemon.stop(), 0);
    EXPECT_EQ(daemon.ctl("status").exitCode, 2);
}

TEST(Tandrelctl, NothingRunningExitsWithTwo) {
    // Never started, and so a plain test without the fixture, whose SetUp would start a daemon.
    DaemonProcess idle;
    auto r = idle.ctl("status");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "tandrelctl: Tandrel is not running.\n");
    // A usage error, like every program's, is 2 as well; the usage says which.
    auto bogus = idle.ctl("bogus");
    EXPECT_EQ(bogus.exitCode, 2);
    EXPECT_NE(bogus.out.find("usage: tandrelctl"), std::string::npos) << bogus.out;
}

// Names are kept as long as a panel row shows, and every reply reaches tandrelctl, however many
// devices with long ids it lists.
TEST(Tandrelctl, LongNamesAreShortenedAndEveryDeviceIsListed) {
    DaemonProcess daemon;
    json stored = json::array();
    for (int i = 0; i < 2; ++i)
        stored.push_back({{"clientId", "named-" + std::to_string(i)},
                          {"name", std::string(40'000, 'n')},
                          {"createdAt", 0}});
    // Thirty ids of over 4,000 characters make the reply longer than 120,000 characters, too much
    // to pass if only its first part were read.
    for (int i = 0; i < 30; ++i)
        stored.push_back({{"clientId", std::to_string(i) + "-" + std::string(4'000, 'i')},
                          {"name", "Phone"},
                          {"createdAt", 0}});
    daemon.settings["pairedClients"] = json{{"data", stored.dump()}}.dump();
    ASSERT_TRUE(daemon.start()) << daemon.stderrText();

    const std::string pin = jsonOf(daemon.ctl("--json code"))["code"];
    TestClient device(daemon.port());
    ASSERT_TRUE(device.handshake());
    // The same long name again, this time from a device that pairs now, so that names are
    // shortened on this way in as well as when loaded from the settings.
    const auto paired = requestPairing(device, "long", pin, std::string(40'000, 'L'));
    ASSERT_TRUE(paired);
    ASSERT_EQ(paired->t, SyncMsgType::pairOk);

    const auto listed = daemon.ctl("--json devices");
    EXPECT_EQ(listed.exitCode, 0) << listed.out.substr(0, 200);
    const auto devices = jsonOf(listed)["devices"];
    // Two with long names, thirty with long ids and the one just paired. They keep their stored
    // order with the new one last, so index 31 is the id beginning with 29 (2 + 29).
    ASSERT_EQ(devices.size(), 33u);
    EXPECT_EQ(devices[0]["name"], std::string(64, 'n'));
    EXPECT_EQ(devices[1]["name"], std::string(64, 'n'));
    EXPECT_EQ(devices[31]["id"], "29-" + std::string(4'000, 'i'));
    EXPECT_EQ(devices[32]["id"], "long");
    EXPECT_EQ(devices[32]["name"], std::string(64, 'L'));
    const auto text = daemon.ctl("devices");
    EXPECT_EQ(text.exitCode, 0) << text.out.substr(0, 200);
    EXPECT_NE(text.out.find("29-" + std::string(4'000, 'i')), std::string::npos);
    // The space before and the line end after fix both sides of the name, so a name with more than
    // 64 letters would not match.
    EXPECT_NE(text.out.find(" " + std::string(64, 'L') + "\n"), std::string::npos);
}

TEST_F(TandrelctlTest, DeviceNamesAreEscapedInTheLogAndTheDeviceList) {
    const std::string pin = jsonOf(daemon.ctl("--json code"))["code"];
    TestClient device(daemon.port());
    ASSERT_TRUE(device.handshake());
    // Holds a bell, a line break and a terminal colour sequence. Printed raw, they could forge a
    // log line or change the terminal of whoever reads the list.
    auto paired = requestPairing(device, "dev-\x07", pin, "Evil\nName\x1b[31m");
    ASSERT_TRUE(paired);
    ASSERT_EQ(paired->t, SyncMsgType::pairOk);

    // The doubled backslashes stand for single ones in the log: the line break appears as the two
    // characters \n and the escape byte as the four characters \x1b.
    EXPECT_TRUE(daemon.logged("Paired Evil\\nName\\x1b[31m")) << daemon.stderrText();
    const auto list = daemon.ctl("devices").out;
    EXPECT_NE(list.find("Evil\\nName\\x1b[31m"), std::string::npos) << list;
    EXPECT_NE(list.find("dev-\\x07"), std::string::npos) << list;
    EXPECT_EQ(list.find('\x1b'), std::string::npos);
    EXPECT_EQ(daemon.stderrText().find('\x1b'), std::string::npos);
    // What is stored and what --json carries stay as the device sent them.
    auto devices = jsonOf(daemon.ctl("--json devices"))["devices"];
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[1]["name"], "Evil\nName\x1b[31m");
}

TEST_F(TandrelctlTest, AnUnwritableStoreRefusesPairingAndKeepsARevocationUntilItIsStored) {
    // A folder in place of the settings file makes every write fail, for root too.
    const auto file = daemon.settingsFile();
    const auto away = file.string() + ".away";
    // The real file is moved aside, not deleted, because it holds the paired device and is put
    // back later.
    std::filesystem::rename(file, away);
    std::filesystem::create_directory(file);

    const std::string pin = jsonOf(daemon.ctl("--json code"))["code"];
    TestClient device(daemon.port());
    ASSERT_TRUE(device.handshake());
    auto refused = requestPairing(device, "dev-2", pin, "Desk iPhone");
    ASSERT_TRUE(refused);
    // A pairing that cannot be stored is turned down and leaves the list as it was, so a device is
    // not told it is paired and then forgotten at the next start.
    EXPECT_EQ(refused->t, SyncMsgType::pairFail);
    EXPECT_EQ(refused->reason, "The computer could not save the pairing. Try again.");
    EXPECT_TRUE(daemon.logged("Pair failed: The computer could not save the pairing. Try again."))
        << daemon.stderrText();
    EXPECT_TRUE(daemon.logged("Could not save settings to")) << daemon.stderrText();
    EXPECT_EQ(jsonOf(daemon.ctl("--json devices"))["devices"].size(), 1u);

    auto revoked = daemon.ctl("revoke dev-1");
    // A revocation is treated the other way round: it takes effect at once and counts as done,
    // with a notice that it is not saved yet.
    EXPECT_EQ(revoked.exitCode, 0);
    EXPECT_NE(revoked.out.find("Revoked, but not yet saved: "), std::string::npos) << revoked.out;
    EXPECT_TRUE(jsonOf(daemon.ctl("--json devices"))["devices"].empty());
    const std::string notice = jsonOf(daemon.ctl("--json code"))["notice"];
    // A search backwards from position 0 matches only at the start, so the notice must begin with
    // these words.
    EXPECT_EQ(notice.rfind("Revoked, but not yet saved: ", 0), 0u) << notice;

    // Only an empty folder can be removed this way, so the failed writes must have left nothing
    // inside it.
    std::filesystem::remove(file);
    std::filesystem::rename(away, file);
    // No command is sent after the file is back, so the daemon has to retry the save by itself.
    // Waiting for this line also means the file is complete when it is read below.
    EXPECT_TRUE(daemon.logged("Pairing changes saved")) << daemon.stderrText();
    const auto stored = json::parse(std::ifstream(daemon.settingsFile()));
    // The revoked id is kept in a list of its own, not merely dropped from the paired devices.
    EXPECT_EQ(stored["revokedClientIds"], json::array({"dev-1"}));
    EXPECT_TRUE(jsonOf(daemon.ctl("--json code"))["notice"].is_null());
}

// Options before or after the command, as scripts of every release write them; each refusal
// names what is wrong.
TEST_F(TandrelctlTest, TheCommandLineFormsOldAndNew) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* says; // in stdout and stderr together
    };
    // One daemon serves all the cases in turn, so none may disturb a later one: the refused revoke
    // and share change nothing, and --new replaces only the code. Port 65535 is refused because
    // its HTTP partner would be 65536. A line end in the expected text means that the message
    // stops there.
    const Case cases[] = {
        {"status", 0, "Sharing:  yes"},
        {"--json status", 0, "\"sharing\": true"},
        {"status --json", 0, "\"sharing\": true"},
        {"code --json", 0, "\"code\": \""},
        {"--json code --new", 0, "\"code\": \""},
        {"code --new --json", 0, "\"code\": \""},
        {"devices --json", 0, "\"id\": \"dev-1\""},
        {"revoke nobody", 1, "tandrelctl: No paired device has the id nobody."},
        {"share /nonexistent", 1, "tandrelctl: The folder /nonexistent does not exist."},
        {"code --bogus", 2, "tandrelctl: code: unknown option --bogus\n"},
        {"--bogus status", 2, "tandrelctl: status: unknown option --bogus\n"},
        {"revoke", 2, "tandrelctl: revoke: a device id is needed\n"},
        {"revoke a b", 2, "tandrelctl: revoke: unexpected argument b\n"},
        {"share", 2, "tandrelctl: share: a folder is needed\n"},
        {"status extra", 2, "tandrelctl: status: unexpected argument extra\n"},
        {"status --new", 2, "tandrelctl: status: unknown option --new\n"},
        {"bogus", 2, "tandrelctl: unknown command bogus\n"},
        {"--json", 2, "tandrelctl: a command is needed\n"},
        {"port", 2, "tandrelctl: port: a port number is needed\n"},
        {"port 0", 2, "tandrelctl: port: 0 is not a port from 1 to 65534"},
        {"port 65535", 2, "tandrelctl: port: 65535 is not a port from 1 to 65534"},
        {"port http", 2, "tandrelctl: port: http is not a port from 1 to 65534"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto r = daemon.ctl(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

TEST_F(TandrelctlTest, ASharedPathIsStoredNormalised) {
    const auto shared = daemon.home() / "shared";
    std::filesystem::create_directories(shared / "sub");
    // Made absolute because the shell below changes folder before it runs the program, which would
    // break a relative path.
    const auto ctl = std::filesystem::absolute(binDir() / "tandrelctl").string();
    // Relative forms count from the folder tandrelctl runs in, not the daemon's. All four name the
    // same place: for example "sub/../" goes into sub and back out, leaving the shared folder
    // without a trailing slash.
    for (const std::string& given : {std::string("."), std::string("./"), std::string("sub/../"),
                                     shared.string() + "/./sub/..//"}) {
        SCOPED_TRACE(given);
        const auto r = daemon.run("sh -c 'cd " + shared.string() + " && " + ctl + " --json share " +
                                  given + "'");
        ASSERT_EQ(r.exitCode, 0) << r.out;
        EXPECT_EQ(jsonOf(r)["folder"], shared.string());
        std::ifstream file(daemon.settingsFile());
        EXPECT_EQ(json::parse(file)["folderPath"], shared.string());
    }
}

// Another account's Tandrel, or any program, may hold the pair: the user chooses another one.
TEST_F(TandrelctlTest, APortTakenByAnotherIsLeftForOneTheUserChooses) {
    // A plain listener on every address, as tandreld listens.
    asio::io_context io;
    asio::ip::tcp::acceptor taken(io);
    std::error_code ec;
    // Tries one IPv6 socket that takes IPv4 too. The first step that fails skips the rest and
    // leads to the IPv4 fallback, as on a computer without IPv6.
    taken.open(asio::ip::tcp::v6(), ec);
    if (!ec)
        taken.set_option(asio::ip::v6_only(false), ec);
    if (!ec)
        taken.bind({asio::ip::address_v6::any(), 0}, ec);
    if (ec) {
        std::error_code ignored;
        // The socket may be open or not, depending on which step failed, so the result of closing
        // it does not matter. The calls after it throw if IPv4 fails as well.
        taken.close(ignored);
        taken.open(asio::ip::tcp::v4());
        taken.bind({asio::ip::address_v4::any(), 0});
    }
    taken.listen();
    // Port 0 let the system choose, so the number is known only after binding.
    const auto heldPort = taken.local_endpoint().port();

    const auto refused = daemon.ctl("port " + std::to_string(heldPort));
    EXPECT_EQ(refused.exitCode, 1) << refused.out;
    EXPECT_NE(refused.out.find("Could not share"), std::string::npos) << refused.out;
    // The daemon was sharing on its own pair before; a failed move leaves it not sharing instead
    // of returning to the old pair.
    EXPECT_EQ(jsonOf(daemon.ctl("--json status"))["sharing"], false);

    // A free pair; another test may take it first, and then the next one is chosen.
    std::uint16_t chosen = 0;
    CommandResult moved;
    // The condition reads exitCode before any command has run, so a default CommandResult must
    // hold a nonzero one for the first attempt to happen.
    for (int attempt = 0; attempt < 20 && moved.exitCode != 0; ++attempt) {
        chosen = freePortPair();
        moved = daemon.ctl("port " + std::to_string(chosen));
    }
    ASSERT_EQ(moved.exitCode, 0) << moved.out;
    EXPECT_NE(moved.out.find("Ports:    control " + std::to_string(chosen) + ", HTTP " +
                             std::to_string(chosen + 1)),
              std::string::npos)
        << moved.out;
    const auto s = jsonOf(daemon.ctl("--json status"));
    EXPECT_EQ(s["sharing"], true);
    EXPECT_EQ(s["controlPort"], chosen);
    // The file server answers on the next port.
    const auto http = daemon.run("curl -s -o /dev/null -w '%{http_code}' http://127.0.0.1:" +
                                 std::to_string(chosen + 1) + "/anything");
    EXPECT_EQ(http.exitCode, 0) << http.out;
    EXPECT_EQ(http.out.size(), 3u) << http.out;
    // curl prints 000 when it got no HTTP response. Any real status will do, even an error for
    // this path, since only an answering server is asked for.
    EXPECT_NE(http.out, "000");
    std::ifstream file(daemon.settingsFile());
    // The choice is stored as a number, so the next start uses the new pair.
    EXPECT_EQ(json::parse(file)["port"], chosen);
}
