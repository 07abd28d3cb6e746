// The connection doctor against a real avahi-daemon: these tests run inside scripts/avahi-sandbox
// (a private daemon on a private system bus, in a network namespace with only loopback), stop
// that daemon and start it again.
#include "app/AppState.h"
#include "app/support/FakeServices.h"
#include "core/SettingsStore.h"
#include "discovery/BonjourAdvertiser.h"
#include "support/DaemonProcess.h"
#include "support/Eventually.h"
#include "support/LogRecorder.h"
#include "support/ManualExecutor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tandrel {
namespace {

using test::TempDir;

// Serves both as a whole summary and as a fragment of longer lines: the log's "Cleared: " line and
// the output of tandrelctl contain it as well.
const std::string noDaemon = "DNS-SD: the Avahi daemon is not running";

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class DoctorSandboxTest : public ::testing::Test {
  protected:
    // A skip here also skips the test body, so sandboxScript is set whenever a body runs.
    void SetUp() override {
        const char* sandbox = std::getenv("TANDREL_AVAHI_SANDBOX");
        if (!sandbox || std::string(sandbox) == "unavailable")
            GTEST_SKIP() << "DNS-SD tests need scripts/avahi-sandbox, which could not create a "
                            "network namespace on this machine";
        sandboxScript = sandbox;
    }
    // The failed ASSERT ends only this helper. A test whose daemon could not be stopped or started
    // goes on, but is already marked as failed.
    void daemon(const std::string& action) {
        ASSERT_EQ(std::system((sandboxScript + " daemon-" + action).c_str()), 0);
    }
    std::string sandboxScript;
};

TEST_F(DoctorSandboxTest, TheHostsProblemsFollowTheAvahiDaemonWithOneLogLineEachWay) {
    TempDir home;
    auto settings = std::make_shared<SettingsStore>(home / "settings.json");
    settings->set("port", std::int64_t{40123}); // only advertised here, never bound
    auto mainThread = std::make_shared<test::ManualExecutor>();
    auto services = std::make_shared<test::FakeServices>();
    services->buildControl = test::FakeServices::Build::none;
    services->buildFiles = test::FakeServices::Build::none;
    services->buildUsb = test::FakeServices::Build::none;
    // The advertiser is the one real service here, because the DNS-SD check has to follow an
    // actual daemon.
    services->realAdvertiser = [] { return std::make_shared<BonjourAdvertiser>(); };
    test::LogRecorder lines;
    const LogSink log = lines.sink();
    auto state = AppState::create(
        {settings,
         mainThread,
         services,
         home.path(),
         "host",
         {},
         [log](bool, const std::string& line, const std::optional<Wording>&) { log(line); }});
    // Reads the checks afresh at each call, which is what lets the waits below see a change. It
    // relies on the DNS-SD check being the first in the list.
    const auto dnsSd = [&] { return state->checks()[0]; };
    // runUntil carries out the work queued for the main thread while it waits; the state changes
    // only through that work, so plain sleeping would not do.
    ASSERT_TRUE(mainThread->runUntil(
        [&] { return dnsSd().summary == "DNS-SD: published as \"Tandrel\""; }));
    EXPECT_EQ(dnsSd().level, CheckLevel::fine);

    daemon("stop");
    ASSERT_TRUE(mainThread->runUntil([&] { return dnsSd().summary == noDaemon; }))
        << dnsSd().summary;
    EXPECT_EQ(dnsSd().level, CheckLevel::problem);
    EXPECT_EQ(state->problems().size(), 1u);

    daemon("start");
    ASSERT_TRUE(mainThread->runUntil(
        [&] { return dnsSd().summary == "DNS-SD: published as \"Tandrel\""; }));
    EXPECT_TRUE(state->problems().empty());
    // Both counts are 1 although the "Cleared: " line contains the other text, so count does not
    // look for fragments the way occurrences does.
    EXPECT_EQ(lines.count(noDaemon), 1u);
    EXPECT_EQ(lines.count("Cleared: " + noDaemon), 1u);
}

// Goes through the real processes: tandreld runs as a daemon, and tandrelctl's output and exit
// code are what a user would see.
TEST_F(DoctorSandboxTest, TandrelctlDoctorNamesTheStoppedDaemonAndTheMissingNetwork) {
    test::DaemonProcess tandreld;
    ASSERT_TRUE(tandreld.start());
    ASSERT_TRUE(tandreld.logged("Bonjour published: Tandrel"));
    // Only loopback here: the network is a problem from the start.
    auto report = tandreld.ctl("doctor");
    // DNS-SD is fine at this point; the missing network address alone is enough for exit code 1.
    EXPECT_EQ(report.exitCode, 1) << report.out;
    EXPECT_NE(report.out.find("ok       DNS-SD: published as \"Tandrel\"\n"), std::string::npos)
        << report.out;
    EXPECT_NE(report.out.find("PROBLEM  Network: this computer has no address on the local "
                              "network\n"),
              std::string::npos)
        << report.out;
    EXPECT_NE(report.out.find("ok       Folder: "), std::string::npos) << report.out;

    daemon("stop");
    // tandreld learns of the stopped daemon some time after the stop, so its status is polled
    // before the doctor's report is compared.
    ASSERT_TRUE(test::eventually([&] {
        return tandreld.ctl("status").out.find("Problem:  " + noDaemon) != std::string::npos;
    })) << tandreld.stderrText();
    report = tandreld.ctl("doctor");
    EXPECT_EQ(report.exitCode, 1);
    EXPECT_NE(report.out.find("PROBLEM  " + noDaemon + "\n"), std::string::npos) << report.out;
    EXPECT_NE(report.out.find("fix: sudo systemctl enable --now avahi-daemon\n"), std::string::npos)
        << report.out;
    const auto asJson = nlohmann::json::parse(tandreld.ctl("--json doctor").out);
    EXPECT_EQ(asJson["fine"], false);
    // "fine" would be false for the network problem alone, so the level of the first check,
    // DNS-SD, is what ties the JSON report to the stopped daemon.
    EXPECT_EQ(asJson["checks"][0]["level"], "problem");

    daemon("start");
    ASSERT_TRUE(tandreld.logged("Cleared: " + noDaemon));
    // Publishing first, then published.
    EXPECT_TRUE(test::eventually([&] {
        return tandreld.ctl("doctor").out.find("ok       DNS-SD: published as \"Tandrel\"\n") !=
               std::string::npos;
    }));
    // Taken after the "Cleared: " line was seen, so both messages are in the text. The exact
    // counts catch a problem that is logged again each time it is checked.
    const auto log = tandreld.stderrText();
    EXPECT_EQ(occurrences(log, noDaemon), 2u) << log; // the problem, then its clearing
    EXPECT_EQ(occurrences(log, "Cleared: " + noDaemon), 1u) << log;
}

} // namespace
} // namespace tandrel
