/*
 * Drives an AppState on fake services and checks what it publishes, stores and logs. The fakes
 * record the calls they get, and tests play the servers, the watcher, the doctor and the
 * advertiser by calling the callbacks AppState gave them, often from a second thread. Such a
 * report is queued on the manual executor and changes the state when the test calls drain(); work
 * held back for a time runs in runDelayed(). Calls made straight on the state, such as useFolder
 * or stopServing, take effect before they return. Failures and stored settings must therefore be
 * in place before the start they are meant to affect.
 */
#include "app/AppState.h"
#include "app/ControlCommands.h"
#include "app/InProcessHost.h"
#include "app/support/FakeServices.h"
#include "core/SettingsStore.h"
#include "core/UniqueFd.h"
#include "doctor/CheckWords.h"
#include "support/ManualExecutor.h"
#include "support/TempDir.h"
#include "usb/USBDevicePort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

using namespace tandrel;
using tandrel::test::FakeServices;
using tandrel::test::ManualExecutor;
using tandrel::test::TempDir;

namespace {

// Each test gets its own fixture, with a fresh folder, store and set of fakes. The log writer
// keeps a pointer to the fixture; the tests hold their state in a local variable, which ends
// before the fixture does.
class AppStateTest : public ::testing::Test {
  protected:
    // Made on first use, so a test can write settings before start() and the state then reads them
    // from the same store. A test that assigns settings_ itself makes later calls return that
    // store instead.
    std::shared_ptr<SettingsStore> settings() {
        if (!settings_)
            settings_ = std::make_shared<SettingsStore>(dir / "config/tandrel/settings.json");
        return settings_;
    }
    // Creating the state already starts sharing: the tests look at isServing() and the recorded
    // events right after this call, without draining the executor. A folder or port put in
    // settings(), or a failure set in rec, must come before it.
    std::shared_ptr<AppState> start() {
        AppState::Environment env;
        env.settings = settings();
        env.mainThread = executor;
        env.services = services;
        env.home = dir / "home";
        env.computerName = "desk";
        env.logWriter = [this](bool isError, const std::string& line,
                               const std::optional<Wording>& wording) {
            // The level is kept as a prefix, "E " for an error and "I " for the rest. Line and
            // wording are pushed together, so one index serves both vectors; a test that clears
            // one has to clear the other, or loggedWording() pairs lines with the wrong codes.
            logs.push_back((isError ? "E " : "I ") + line);
            logWordings.push_back(wording);
        };
        return AppState::create(env);
    }

    TempDir dir;
    std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
    // Bound to the object services points to, so it must stay declared after services: members are
    // initialised in the order of declaration.
    FakeServices& rec = *services;
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>();
    std::vector<std::string> logs;
    // The code and parameters each line of logs was written with.
    std::vector<std::optional<Wording>> logWordings;
    // Those of the first line written as this one.
    std::optional<Wording> loggedWording(const std::string& line) const {
        // The position found in logs is used as the index into logWordings. The result is nullopt
        // both when the line was never logged and when it was logged without a wording, so a
        // comparison with a real Wording fails in either case.
        const auto found = std::find(logs.begin(), logs.end(), line);
        return found == logs.end() ? std::nullopt : logWordings[found - logs.begin()];
    }
    std::shared_ptr<SettingsStore> settings_;
};

} // namespace

// With nothing stored, the state picks a folder under the home directory and port 28765, and
// stores both once it shares. The watcher is stopped first even though none runs yet, and the
// publication comes last, when the servers it announces are up. The file server gets the port
// after the control port, 28766.
TEST_F(AppStateTest, FirstLaunchCreatesTheDefaultFolderAndStartsInOrder) {
    auto state = start();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "home/Tandrel"));
    EXPECT_TRUE(state->isServing());
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"watcher.stop", "control.start", "http.start", "usb.start",
                                        "watcher.start", "bonjour.publish 28765 Tandrel rev=1"}));
    EXPECT_EQ(rec.control->port, 28765);
    EXPECT_EQ(rec.control->serverName, "desk");
    EXPECT_EQ(rec.control->serverId, state->pairingStore().serverId());
    EXPECT_EQ(rec.files->port, 28766);
    EXPECT_EQ(settings()->text("folderPath"), (dir / "home/Tandrel").string());
    EXPECT_EQ(settings()->integer("port"), 28765);
    EXPECT_EQ(logs.back(),
              "I Control :28765 \u00B7 HTTP :28766 \u00B7 USB :" + std::to_string(usbDevicePort));
    EXPECT_EQ(logWordings.back(), std::nullopt);
    EXPECT_EQ(state->pairingPIN(), state->pairingStore().pin());
}

// Zero and negative values count as no choice and give the default port. The upper limit comes
// from the pair: the file server needs the port after the control port, so 65534 works with 65535,
// while 65535 would need 65536.
TEST_F(AppStateTest, StoredPortsAreUsedOrRefused) {
    struct Case {
        std::int64_t stored;
        std::optional<std::uint16_t> control;
    };
    // 70000 must be refused and not cut down to 16 bits, where it would turn into 4464 and pass
    // for a valid port.
    const Case cases[] = {{0, 28765},           {-5, 28765},    {1, 1},
                          {40000, 40000},       {65534, 65534}, {65535, std::nullopt},
                          {70000, std::nullopt}};
    for (const auto& c : cases) {
        // Declared before the state of the same round, so the state ends before its settings
        // folder is removed.
        TempDir config;
        settings_ = std::make_shared<SettingsStore>(config / "settings.json");
        settings_->set("port", c.stored);
        // Forgets the server of the round before; otherwise the check that a refused port creates
        // no control server would find the old one.
        rec.control.reset();
        logs.clear();
        logWordings.clear();
        auto state = start();
        EXPECT_EQ(state->isServing(), c.control.has_value()) << c.stored;
        if (c.control) {
            EXPECT_EQ(rec.control->port, *c.control);
            // The port in use is written back: a stored 0 or -5 becomes 28765. A refused value
            // stays as it was stored, which the other branch checks.
            EXPECT_EQ(settings_->integer("port"), *c.control);
        } else {
            EXPECT_FALSE(rec.control) << c.stored;
            ASSERT_FALSE(logs.empty());
            EXPECT_TRUE(logs.back().starts_with("E Serve failed: ")) << logs.back();
            EXPECT_EQ(settings_->integer("port"), c.stored);
        }
    }
}

// The control server is the first to start, so its failure leaves no other server to stop: the
// rollback shows as the second "watcher.stop" alone. The file server is not reached, nothing is
// published, and the default folder is not stored.
TEST_F(AppStateTest, ControlBindFailureStopsEverything) {
    rec.controlFailure = StartFailure{"Could not bind port 28765.", 28765, {}};
    auto state = start();
    EXPECT_FALSE(state->isServing());
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"watcher.stop", "control.start", "watcher.stop"}));
    EXPECT_EQ(logs.back(), "E Serve failed: Could not bind port 28765.");
    EXPECT_EQ(logWordings.back(), (Wording{"host.portTaken", {{"port", "28765"}}}));
    EXPECT_FALSE(settings()->contains("folderPath"));
}

// The rollback covers what had started. The control server was up and is stopped; the file server
// that failed gets no "http.stop", and neither USB nor the publication appears.
TEST_F(AppStateTest, FileServerFailureStopsTheControlServerAgain) {
    rec.fileFailure = StartFailure{"Address already in use", 28766, {}};
    auto state = start();
    EXPECT_FALSE(state->isServing());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"watcher.stop", "control.start", "http.start",
                                                    "watcher.stop", "control.stop"}));
}

// Reports are spaced by the report interval (delayed work here), and the last state always
// arrives.
TEST_F(AppStateTest, TransferFlipsArriveAsTheLatestState) {
    // The queue is drained before the first flip, so the counts below are of transfer reports and
    // not of work left from the start.
    auto state = start();
    auto& activity = *rec.files->transferActivity;
    executor->drain();
    activity.begin();
    activity.end();
    activity.begin();
    // Three flips queue one task, which reads the state when it runs: begin, end, begin arrives as
    // a single "transferring".
    EXPECT_EQ(executor->drain(), 1u);
    EXPECT_TRUE(state->isTransferring());

    activity.end();
    activity.begin();
    activity.end();
    // The first report opened an interval. The flips inside it queue nothing to run at once, so
    // the published value stays true, although the transfer has ended, until the delayed work
    // runs.
    EXPECT_EQ(executor->drain(), 0u);
    EXPECT_TRUE(state->isTransferring());
    executor->runDelayed();
    EXPECT_FALSE(state->isTransferring());

    // Nothing changed during the interval that followed: the next change reports at once.
    executor->runDelayed();
    activity.begin();
    EXPECT_EQ(executor->drain(), 1u);
    EXPECT_TRUE(state->isTransferring());
    activity.end();
    executor->runDelayed();
    EXPECT_FALSE(state->isTransferring());
}

// The watcher stops first and the publication is withdrawn before any server goes, so the service
// is no longer announced when the servers stop, in the reverse of the order they started. The USB
// path and transfer flags are cleared by the stop itself: no fake reports an end.
TEST_F(AppStateTest, StopRunsInReverseOrderAndClearsTransientState) {
    auto state = start();
    rec.usb->onPathChange(true);
    rec.files->transferActivity->begin();
    executor->drain();
    EXPECT_TRUE(state->usbPathActive());
    EXPECT_TRUE(state->isTransferring());
    rec.events.clear();
    state->stopServing();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"watcher.stop", "bonjour.withdraw", "usb.stop",
                                                    "http.stop", "control.stop"}));
    EXPECT_FALSE(state->isServing());
    EXPECT_FALSE(state->usbPathActive());
    EXPECT_FALSE(state->isTransferring());
}

TEST_F(AppStateTest, RevisionReportsReachTheBoxAndTheTxtRecord) {
    auto state = start();
    executor->drain();
    rec.events.clear();
    // The join makes sure the report has been queued before the next line looks. The revision is
    // still 1 there, since the reporting thread leaves the state alone and the drain applies the
    // change.
    std::thread([&] { rec.onRevision(7); }).join();
    EXPECT_EQ(state->revision(), 1u);
    executor->drain();
    EXPECT_EQ(state->revision(), 7u);
    EXPECT_EQ(rec.control->revision(), 7u);
    // A new revision updates the TXT record of the existing publication; nothing is withdrawn or
    // published again.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"bonjour.txt rev=7"}));

    // A restart on the same folder starts the revision again at 1.
    state->useFolder(state->folderURL());
    executor->drain();
    EXPECT_EQ(state->revision(), 1u);
}

// The four reports are queued together but applied one by one, each compared with the current
// value: false to true and true to false notify, the two repeats do not. Collapsing them to the
// last value, as is done for transfers, would give no change at all.
TEST_F(AppStateTest, RepeatedReportsNotifyOnlyOnChange) {
    auto state = start();
    int usbChanges = 0;
    state->addObserver(
        [&](AppState::Property p) { usbChanges += p == AppState::Property::usbPathActive; });
    for (bool v : {true, true, false, false})
        rec.usb->onPathChange(v);
    executor->drain();
    EXPECT_EQ(usbChanges, 2);
}

// The gate answers on the server's thread and hands out the token at once, while the published
// client list and code follow with the next drain. A successful pairing also replaces the code, so
// the one just used is not offered again.
TEST_F(AppStateTest, PairingThroughTheGateRefreshesThePublishedState) {
    auto state = start();
    const std::string pin = state->pairingPIN();
    PairResult result;
    std::thread([&] {
        result = rec.control->pairing.pair("dev", "Phone", pin, std::nullopt);
    }).join();
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_TRUE(state->pairedClients().empty());
    executor->drain();
    ASSERT_EQ(state->pairedClients().size(), 1u);
    EXPECT_NE(state->pairingPIN(), pin);
    EXPECT_EQ(rec.files->auth("dev", std::get<std::string>(result)), AuthOutcome::ok);

    rec.events.clear();
    // Called directly on the state, so no drain is needed. Revoking also drops the client's open
    // control connection, and the same token that gave "ok" now gives "revoked", not a plain
    // mismatch.
    state->revokeClient(state->pairedClients()[0].clientId);
    EXPECT_TRUE(state->pairedClients().empty());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"control.drop dev"}));
    EXPECT_EQ(logs.back(), "I Revoked Phone");
    EXPECT_EQ(rec.files->auth("dev", std::get<std::string>(result)), AuthOutcome::revoked);
}

// Three reports of the same count from two servers leave one notice and one log line. The notice
// belongs to the folder being shared, so starting again with another folder removes it.
TEST_F(AppStateTest, AFolderNoticeIsShownAndLoggedOnceUntilSharingStartsAgain) {
    auto state = start();
    const std::string tooLarge =
        "The shared folder holds too many files to list (900000). Share a smaller folder.";
    // Both roads report it, from their own threads, at every refused listing.
    std::thread([&] {
        rec.control->onListingRefused(900000);
        rec.usb->onListingRefused(900000);
        rec.control->onListingRefused(900000);
    }).join();
    executor->drain();
    EXPECT_EQ(state->folderNotice(), tooLarge);
    EXPECT_EQ(state->folderNoticeWording(),
              (Wording{"host.listingTooLarge", {{"count", "900000"}}}));
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "E Listing refused: " + tooLarge), 1);
    // The log line and the notice carry different codes for the same refusal, "listing.tooLarge"
    // and "host.listingTooLarge", since the line has a prefix the notice lacks.
    EXPECT_EQ(loggedWording("E Listing refused: " + tooLarge),
              (Wording{"listing.tooLarge", {{"count", "900000"}}}));

    state->useFolder(dir / "smaller");
    EXPECT_EQ(state->folderNotice(), std::nullopt);
    EXPECT_EQ(state->folderNoticeWording(), std::nullopt);
}

// A failure is published with its reason until sharing runs again, so the tray and tandrelctl
// can say why nothing is shared.
TEST_F(AppStateTest, AFailureIsPublishedUntilSharingRunsAgain) {
    rec.controlFailure = StartFailure{"Could not bind port 28765.", 28765, {}};
    auto state = start();
    EXPECT_EQ(state->failure(), "Could not bind port 28765.");
    EXPECT_EQ(state->failureWording(), (Wording{"host.portTaken", {{"port", "28765"}}}));

    // Held by another account: the server names it, and so does the code.
    rec.controlFailure = StartFailure{
        "Could not bind port 28765: it is used by another account (bob).", 28765, "bob"};
    // Starting again after a failure replaces the published reason with that of the new attempt.
    state->startServing();
    EXPECT_EQ(state->failure(), "Could not bind port 28765: it is used by another account (bob).");
    EXPECT_EQ(state->failureWording(),
              (Wording{"host.portTakenByAccount", {{"port", "28765"}, {"account", "bob"}}}));

    rec.controlFailure.reset();
    // A failure without a port cannot be worded as a taken port. It gets the general code, with
    // the server's own text as its parameter.
    rec.fileFailure = StartFailure{"Permission denied", std::nullopt, {}};
    state->startServing();
    EXPECT_EQ(state->failure(), "Permission denied");
    EXPECT_EQ(state->failureWording(),
              (Wording{"host.startFailed", {{"reason", "Permission denied"}}}));

    // The HTTP port, the pair's second, is named like the control port.
    rec.fileFailure = StartFailure{"Address already in use", 28766, "bob"};
    state->startServing();
    // The server's text, "Address already in use", does not appear: with a port given, the message
    // is built from the port and the account, so the reader learns which of the two ports is
    // taken.
    EXPECT_EQ(state->failure(), "Could not bind port 28766: it is used by another account (bob).");

    rec.fileFailure.reset();
    state->startServing();
    EXPECT_TRUE(state->isServing());
    EXPECT_EQ(state->failure(), std::nullopt);
    EXPECT_EQ(state->failureWording(), std::nullopt);
}

// The folder is looked at when a revision report arrives. Removing it is therefore followed by a
// report before the failure is expected, and creating it again by another, which clears the
// failure without a call to startServing().
TEST_F(AppStateTest, AVanishedFolderIsAFailureUntilItIsBack) {
    auto state = start();
    executor->drain();
    const auto folder = state->folderURL();
    std::filesystem::remove_all(folder);
    rec.onRevision(2);
    executor->drain();
    EXPECT_EQ(state->failure(), "The shared folder " + folder.string() + " no longer exists.");
    EXPECT_EQ(state->failureWording(),
              (Wording{"host.folderMissing", {{"path", folder.string()}}}));
    EXPECT_EQ(logs.back(), "E Serve failed: " + *state->failure());
    EXPECT_EQ(logWordings.back(), state->failureWording());

    std::filesystem::create_directories(folder);
    rec.onRevision(3);
    executor->drain();
    EXPECT_EQ(state->failure(), std::nullopt);
    EXPECT_TRUE(state->isServing());
}

// The choice is stored before the restart, so it survives a start that fails. This differs from
// the default folder of a first launch, which is not stored when the control port cannot be bound.
TEST_F(AppStateTest, UsingAFolderStoresItBeforeRestarting) {
    auto state = start();
    rec.controlFailure = StartFailure{"Could not bind port 28765.", 28765, {}};
    state->useFolder(dir / "elsewhere");
    EXPECT_FALSE(state->isServing());
    EXPECT_EQ(settings()->text("folderPath"), (dir / "elsewhere").string());
}

// Every write of the store replaces the file by a rename, which inotify reports as it happens:
// the count of renames onto the file is the count of writes.
TEST_F(AppStateTest, UsingAFolderWritesTheSettingsOnce) {
    // The serving round must come first, because the failure set in the other round stays in rec.
    // In that second round start() still succeeds, as the failure is set after it. The rounds
    // choose different folders, so each has a new value to write.
    for (const bool serves : {true, false}) {
        SCOPED_TRACE(serves ? "sharing starts" : "sharing cannot start");
        auto state = start();
        if (!serves)
            rec.controlFailure = StartFailure{"Could not bind port 28765.", 28765, {}};
        // Created after start(), so the writes of the start are not counted. Non-blocking, because
        // the read loop ends when the queue is empty: read then returns -1, where a blocking
        // descriptor would wait forever.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        const UniqueFd owned(watch);
        // The watch is on the directory. A watch on the file would stay with the old inode, which
        // the rename replaces, and would miss the new file's name.
        ASSERT_GE(::inotify_add_watch(watch, settings()->file().parent_path().c_str(), IN_MOVED_TO),
                  0);

        state->useFolder(dir / (serves ? "elsewhere" : "unshared"));
        EXPECT_EQ(state->isServing(), serves);

        int writes = 0;
        // One read can return several events, and the buffer is read through an inotify_event
        // pointer, so it needs that type's alignment.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                writes += event->len > 0 && std::string(event->name) == "settings.json";
                // Events vary in size: a fixed header, then len bytes of name padded with zeros.
                // "settings.json" takes 13 bytes and a terminator, padded to 16, so with the
                // 16-byte header the next event starts 32 bytes on. Stepping by the header alone
                // would read the name as an event.
                at += sizeof(inotify_event) + event->len;
            }
        EXPECT_EQ(writes, 1);
    }
}

// The callback is copied out first, so it can be called after the state has gone. The report is
// still queued and run, which the count of 1 shows; the task has to notice that its state no
// longer exists and do nothing.
TEST_F(AppStateTest, ReportsAfterTheStateIsGoneDoNothing) {
    auto state = start();
    auto onPath = rec.usb->onPathChange;
    executor->drain();
    state.reset();
    onPath(true);
    EXPECT_EQ(executor->drain(), 1u);
}

// Neither level of the stored path exists, so the parent has to be created as well as the folder.
TEST_F(AppStateTest, DeletedStoredFolderIsCreatedAgain) {
    settings()->set("folderPath", (dir / "shared/deep").string());
    auto state = start();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "shared/deep"));
    EXPECT_EQ(rec.control->root, dir / "shared/deep");
}

TEST_F(AppStateTest, EveryServerAndTheWatcherAreGivenTheFolderNormalisedOnce) {
    settings()->set("folderPath", (dir / "shared/./deep/../deep/").string());
    auto state = start();
    // The native strings are compared because == on paths works element by element and would
    // accept "a//b" for "a/b". Here the exact text matters: no ".", no ".." and no trailing slash.
    EXPECT_EQ(rec.control->root.native(), (dir / "shared/deep").native());
    EXPECT_EQ(rec.files->root.native(), (dir / "shared/deep").native());
    EXPECT_EQ(rec.usb->root.native(), (dir / "shared/deep").native());
    // The watcher also watches the parent for the folder's name, which a trailing "/" would hide.
    EXPECT_EQ(rec.watchedFolder.native(), (dir / "shared/deep").native());
}

namespace {
CheckResult networkProblem() {
    return checkResult(CheckId::network, CheckLevel::problem, {"network.noAddress", {}},
                       "nmcli device status");
}

// Completes a report to the six checks the doctor answers for, adding a "fine" result for each one
// not given. Given results stay in front, so the order of a report differs from that of
// state->checks(), which has its own.
std::vector<CheckResult> reportWith(std::vector<CheckResult> results) {
    for (CheckId id : {CheckId::firewall, CheckId::network, CheckId::port, CheckId::folder,
                       CheckId::watchLimit, CheckId::cable})
        if (std::none_of(results.begin(), results.end(),
                         [&](const CheckResult& r) { return r.id == id; }))
            results.push_back({id, CheckLevel::fine, std::string(rawValue(id)) + ": fine", {}, {}});
    return results;
}

std::vector<std::string> summaries(const std::vector<CheckResult>& results) {
    std::vector<std::string> out;
    for (const auto& r : results)
        out.push_back(r.summary);
    return out;
}
} // namespace

// Each start puts a new question with a higher ticket. The ticket tells an answer about the
// present folder and ports from a late one about an earlier setup.
TEST_F(AppStateTest, EveryStartAndEveryFolderAsksTheDoctorAboutTheFolderAndPorts) {
    auto state = start();
    EXPECT_TRUE(rec.doctorRunning);
    ASSERT_EQ(rec.doctorQuestions.size(), 1u);
    EXPECT_EQ(rec.doctorQuestions[0].folder, dir / "home/Tandrel");
    EXPECT_EQ(rec.doctorQuestions[0].controlPort, 28765);
    EXPECT_TRUE(rec.doctorQuestions[0].standardPorts);

    state->useFolder(dir / "elsewhere");
    ASSERT_EQ(rec.doctorQuestions.size(), 2u);
    EXPECT_EQ(rec.doctorQuestions[1].folder, dir / "elsewhere");
    EXPECT_GT(rec.doctorQuestions[1].ticket, rec.doctorQuestions[0].ticket);
}

// A change is announced and logged when a problem appears or ends, not at each report. The five
// announcements are: network appears, DNS-SD appears, DNS-SD clears, network clears, DNS-SD is
// renamed. The two repeated reports add none.
TEST_F(AppStateTest, ProblemsArePublishedAndLoggedOnceWhenTheyAppearAndOnceWhenTheyClear) {
    auto state = start();
    int announced = 0;
    state->addObserver(
        [&](AppState::Property p) { announced += p == AppState::Property::problems; });
    logs.clear();
    logWordings.clear();
    const auto report = [&](std::vector<CheckResult> results) {
        // From the doctor's thread, as the real one reports.
        std::thread([&] { rec.doctor->onReport({1, reportWith(results)}); }).join();
        executor->drain();
    };
    const auto advertiser = [&](AdvertiserStatus::State s, std::string name = "Tandrel") {
        std::thread([&] {
            // The error text is passed with each state, also with "published", and must not show
            // up in the summaries.
            rec.onAdvertiserStatus({s, "Tandrel", name, "Daemon not running (-26)"});
        }).join();
        executor->drain();
    };

    report({networkProblem()});
    report({networkProblem()}); // again, as after every network change: nothing new
    advertiser(AdvertiserStatus::State::noDaemon);
    advertiser(AdvertiserStatus::State::noDaemon);
    // The problems come in the order of the checks, DNS-SD before network, although the network
    // problem was reported first. The log keeps the order of arrival.
    EXPECT_EQ(
        summaries(state->problems()),
        (std::vector<std::string>{"DNS-SD: the Avahi daemon is not running",
                                  "Network: this computer has no address on the local network"}));
    EXPECT_EQ(state->problems()[0].fix, "sudo systemctl enable --now avahi-daemon");
    EXPECT_EQ(logs, (std::vector<std::string>{
                        "E Network: this computer has no address on the local network",
                        "E DNS-SD: the Avahi daemon is not running"}));

    advertiser(AdvertiserStatus::State::published);
    report({});
    advertiser(AdvertiserStatus::State::published, "Tandrel #2");
    EXPECT_EQ(summaries(state->problems()),
              (std::vector<std::string>{"DNS-SD: published as \"Tandrel #2\""}));
    // Being published under another name is a note: it is listed among the problems but logged
    // with "I ", not as an error.
    EXPECT_EQ(state->problems()[0].level, CheckLevel::note);
    EXPECT_EQ(logs, (std::vector<std::string>{
                        "E Network: this computer has no address on the local network",
                        "E DNS-SD: the Avahi daemon is not running",
                        "I Cleared: DNS-SD: the Avahi daemon is not running",
                        "I Cleared: Network: this computer has no address on the local network",
                        "I DNS-SD: published as \"Tandrel #2\""}));
    // Each line with the code of the problem it tells of; a cleared one, the problem that ended.
    const Wording noAddress{"network.noAddress", {}};
    const Wording notRunning{"dnsSd.notRunning", {}};
    EXPECT_EQ(logWordings, (std::vector<std::optional<Wording>>{
                               noAddress, notRunning, notRunning, noAddress,
                               Wording{"dnsSd.renamed",
                                       {{"name", "Tandrel #2"}, {"requestedName", "Tandrel"}}}}));
    EXPECT_EQ(announced, 5);
    // The six checks of the doctor's report, plus DNS-SD and the listing, which the state adds
    // from other sources.
    EXPECT_EQ(state->checks().size(), 8u);
}

// This problem comes from the server that refused the listing, not from a doctor's report, so
// choosing another folder clears it at once, without waiting for the doctor.
TEST_F(AppStateTest, ARefusedListingIsOneOfTheProblems) {
    auto state = start();
    const std::string tooLarge =
        "The shared folder holds too many files to list (900000). Share a smaller folder.";
    std::thread([&] { rec.control->onListingRefused(900000); }).join();
    executor->drain();
    EXPECT_EQ(summaries(state->problems()),
              (std::vector<std::string>{"Listing refused: " + tooLarge}));
    state->useFolder(dir / "smaller");
    EXPECT_TRUE(state->problems().empty());
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "I Cleared: Listing refused: " + tooLarge), 1);
    EXPECT_EQ(loggedWording("I Cleared: Listing refused: " + tooLarge),
              (Wording{"listing.tooLarge", {{"count", "900000"}}}));
}

// The command puts a question of its own, and the reply waits for two things: a report with that
// question's ticket and the advertiser's answer. Each is supplied in turn to show that neither is
// enough alone.
TEST_F(AppStateTest, TheDoctorCommandAnswersOnceTheChecksAreDone) {
    auto state = start();
    InProcessHost host(state);
    std::vector<nlohmann::json> replies;
    answerControlRequest(host, {{"cmd", "doctor"}}, {},
                         [&](nlohmann::json reply) { replies.push_back(std::move(reply)); });
    EXPECT_TRUE(replies.empty());
    ASSERT_EQ(rec.doctorQuestions.size(), 2u);
    // A report for the earlier question does not answer it.
    rec.doctor->onReport({rec.doctorQuestions[0].ticket, reportWith({})});
    executor->drain();
    EXPECT_TRUE(replies.empty());

    rec.doctor->onReport({rec.doctorQuestions[1].ticket, reportWith({networkProblem()})});
    executor->drain();
    // The Avahi daemon has not answered the publication yet: DNS-SD is still being checked.
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(state->checks()[0].level, CheckLevel::pending);
    rec.onAdvertiserStatus({AdvertiserStatus::State::published, "Tandrel", "Tandrel", {}});
    executor->drain();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["ok"], true);
    // "ok" says the command was carried out, "fine" whether the checks found nothing. With the
    // network problem they differ.
    EXPECT_EQ(replies[0]["fine"], false);
    ASSERT_EQ(replies[0]["checks"].size(), 8u);
    EXPECT_EQ(replies[0]["checks"][2]["check"], "network");
    EXPECT_EQ(replies[0]["checks"][2]["level"], "problem");
    EXPECT_EQ(replies[0]["checks"][2]["fix"], "nmcli device status");

    const auto status = handleControlRequest(host, {{"cmd", "status"}}, {});
    ASSERT_EQ(status["problems"].size(), 1u);
    EXPECT_EQ(status["problems"][0]["summary"], networkProblem().summary);
    EXPECT_TRUE(status["checking"].empty());
}

// A check that has not run is shown as checking, never as passed, and holds the doctor's answer
// only so long.
TEST_F(AppStateTest, ACheckThatHasNotRunIsCheckingNeverFine) {
    auto state = start();
    executor->drain();
    // The listing is fine from the start because it turns bad only when a server refuses one; the
    // others wait for an answer from outside.
    for (const auto& check : state->checks())
        EXPECT_EQ(check.level,
                  check.id == CheckId::listing ? CheckLevel::fine : CheckLevel::pending)
            << check.summary;
    EXPECT_EQ(state->checks()[0].wording, (Wording{"dnsSd.publishing", {{"name", "Tandrel"}}}));
    EXPECT_EQ(state->checks()[1].wording, (Wording{"check.pending", {{"check", "firewall"}}}));
    EXPECT_TRUE(state->problems().empty());
    InProcessHost host(state);
    auto status = handleControlRequest(host, {{"cmd", "status"}}, {});
    EXPECT_EQ(status["checking"].size(), 7u); // every check but the listing, which needs none
    EXPECT_EQ(status["checking"][0]["summary"],
              "DNS-SD: publishing \"Tandrel\" through the Avahi daemon");

    std::vector<nlohmann::json> replies;
    answerControlRequest(host, {{"cmd", "doctor"}}, {},
                         [&](nlohmann::json reply) { replies.push_back(std::move(reply)); });
    rec.doctor->onReport({rec.doctorQuestions.back().ticket, reportWith({})});
    executor->drain();
    EXPECT_TRUE(replies.empty());
    // The Avahi daemon never answers: the answer comes all the same, and it is not "fine".
    executor->runDelayed();
    ASSERT_EQ(replies.size(), 1u);
    // All six of the doctor's checks are fine here. The pending DNS-SD check alone keeps the
    // answer from being "fine".
    EXPECT_EQ(replies[0]["fine"], false);
    EXPECT_EQ(replies[0]["checks"][0]["level"], "pending");
    EXPECT_EQ(replies[0]["checks"][0]["code"], "dnsSd.publishing");
    EXPECT_EQ(replies[0]["checks"][0]["params"], (nlohmann::json{{"name", "Tandrel"}}));
}

TEST_F(AppStateTest, TheWrongCodeNoticeComesWithItsCode) {
    auto state = start();
    std::string wrong = state->pairingPIN();
    // Changes one digit of the real code, so the attempt is wrong whatever code was drawn; a fixed
    // wrong code could match by chance.
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    std::thread([&] { rec.control->pairing.pair("dev", "Phone", wrong, std::nullopt); }).join();
    executor->drain();
    EXPECT_EQ(state->rateLimitStatus(), "Wrong code attempts: 1/5 (4 left)");
    EXPECT_EQ(state->rateLimitWording(),
              (Wording{"pairing.wrongCodes", {{"attempts", "1"}, {"limit", "5"}, {"left", "4"}}}));
    InProcessHost host(state);
    const auto code = handleControlRequest(host, {{"cmd", "code"}}, {});
    EXPECT_EQ(code["notice"], "Wrong code attempts: 1/5 (4 left)");
    EXPECT_EQ(code["noticeCode"], "pairing.wrongCodes");
    // Parameters of a wording are strings, numbers included, and reach the reply in that form.
    EXPECT_EQ(code["noticeParams"]["left"], "4");
}

// The port given is the control port, and the file server takes the next one, 40001. The
// publication is searched for among all events, since the restart records its stops and starts
// around it.
TEST_F(AppStateTest, AChosenPortIsStoredAndSharingRestartsAndIsPublishedOnIt) {
    auto state = start();
    rec.events.clear();
    state->choosePort(40000);
    EXPECT_TRUE(state->isServing());
    EXPECT_EQ(rec.control->port, 40000);
    EXPECT_EQ(rec.files->port, 40001);
    EXPECT_EQ(settings()->integer("port"), 40000);
    // Phones find the new port through DNS-SD.
    EXPECT_NE(
        std::find(rec.events.begin(), rec.events.end(), "bonjour.publish 40000 Tandrel rev=1"),
        rec.events.end());
    EXPECT_EQ(rec.doctorQuestions.back().controlPort, 40000);
}

// The reply to a new pair is the state once the doctor has looked at that pair: the account that
// held the old one is not in it.
TEST_F(AppStateTest, ThePortCommandAnswersWithTheChecksOfTheNewPair) {
    auto state = start();
    InProcessHost host(state);
    const CheckResult taken{CheckId::port, CheckLevel::problem,
                            "Ports: 28765 is used by another account (bob)", "",
                            "tandrelctl port 40000"};
    // Answers the question of the first start, so the old pair has a published problem before the
    // port changes. Without it, the empty problem list at the end would prove nothing.
    rec.doctor->onReport({rec.doctorQuestions.back().ticket, reportWith({taken})});
    rec.onAdvertiserStatus({AdvertiserStatus::State::published, "Tandrel", "Tandrel", {}});
    executor->drain();
    ASSERT_EQ(summaries(state->problems()), (std::vector<std::string>{taken.summary}));

    std::vector<nlohmann::json> replies;
    answerControlRequest(host, {{"cmd", "port"}, {"port", 40000}}, {},
                         [&](nlohmann::json reply) { replies.push_back(std::move(reply)); });
    // The message after << is evaluated when the expectation fails, that is when there is a reply,
    // so replies[0] is not touched while the list is empty.
    EXPECT_TRUE(replies.empty()) << replies[0].dump();
    EXPECT_EQ(rec.doctorQuestions.back().controlPort, 40000);
    rec.doctor->onReport({rec.doctorQuestions.back().ticket, reportWith({})});
    // The restart publishes anew, so the advertiser has to answer again before the reply is due;
    // its earlier answer was for port 28765.
    rec.onAdvertiserStatus({AdvertiserStatus::State::published, "Tandrel", "Tandrel", {}});
    executor->drain();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["sharing"], true);
    EXPECT_EQ(replies[0]["controlPort"], 40000);
    EXPECT_TRUE(replies[0]["problems"].empty()) << replies[0].dump();

    // A pair that cannot be bound is answered at once, with why.
    rec.fileFailure = StartFailure{"Address already in use", 40003, {}};
    replies.clear();
    answerControlRequest(host, {{"cmd", "port"}, {"port", 40002}}, {},
                         [&](nlohmann::json reply) { replies.push_back(std::move(reply)); });
    // No drain and no report come before this: the reply is made inside the call, as there is no
    // running pair to check. It names 40003, the file server's port, although 40002 was asked for.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["ok"], false);
    EXPECT_NE(replies[0]["error"].get<std::string>().find("Could not bind port 40003."),
              std::string::npos)
        << replies[0].dump();
}
