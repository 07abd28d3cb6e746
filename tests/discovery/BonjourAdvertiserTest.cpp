// These tests run inside scripts/avahi-sandbox: a private avahi-daemon on loopback only, in a
// network namespace of their own. They look at the result from outside the process, through
// avahi-browse.
#include "discovery/BonjourAdvertiser.h"
#include "app/AppState.h"
#include "app/support/FakeServices.h"
#include "core/SettingsStore.h"
#include "folder/FolderRevisionWatcher.h"
#include "support/LogRecorder.h"
#include "support/ManualExecutor.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace tandrel {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// A service as seen from outside the process. txt keeps the quotes avahi-browse prints, so an
// expected value is written "\"rev=1\"". The defaulted equality covers name, port and txt, and
// both browseUntil and std::unique rely on it.
struct Advertised {
    std::string name;
    int port;
    std::string txt;
    bool operator==(const Advertised&) const = default;
};

// GoogleTest finds this operator through the argument's namespace, so a failed comparison prints
// readable services.
std::ostream& operator<<(std::ostream& out, const Advertised& a) {
    return out << a.name << ":" << a.port << " " << a.txt;
}

// Reads the pipe to its end before closing it, so the command can write all it has. The exit
// status is dropped, and a command that cannot be started gives the same empty string as one that
// prints nothing.
std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> chunk;
        while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
            output.append(chunk.data(), n);
        ::pclose(pipe);
    }
    return output;
}

// avahi-browse writes special characters of names as \DDD, in decimal.
std::string unescaped(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // "Tandrel\032#2" becomes "Tandrel #2": std::stoi reads "032" as decimal 32, a space, and
        // the index skips the three digits. The length test makes sure three characters follow the
        // backslash; a backslash without a digit after it is copied as it is.
        if (name[i] == '\\' && i + 3 < name.size() &&
            std::isdigit(static_cast<unsigned char>(name[i + 1]))) {
            out.push_back(static_cast<char>(std::stoi(name.substr(i + 1, 3))));
            i += 3;
        } else {
            out.push_back(name[i]);
        }
    }
    return out;
}

// The resolved "_tandrel._tcp" services as avahi-browse reports them, sorted by name.
std::vector<Advertised> browse() {
    std::vector<Advertised> found;
    // --terminate makes avahi-browse exit after listing what it knows now; without it the read in
    // run would not end.
    std::istringstream lines(run("avahi-browse --resolve --parsable --terminate _tandrel._tcp"));
    for (std::string line; std::getline(lines, line);) {
        // =;lo;IPv4;Tandrel;_tandrel._tcp;local;host.local;127.0.0.1;28765;"rev=1"
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ';');)
            fields.push_back(field);
        // Only resolved entries, marked "=", carry a port and a TXT record, in fields 8 and 9.
        // std::getline yields no field after a final separator, so a line with an empty TXT part
        // has nine fields and is left out.
        if (fields.size() == 10 && fields[0] == "=")
            found.push_back({unescaped(fields[3]), std::stoi(fields[8]), fields[9]});
    }
    std::sort(found.begin(), found.end(),
              [](const Advertised& a, const Advertised& b) { return a.name < b.name; });
    // One service resolved more than once, over IPv4 and IPv6 for instance, gives equal entries.
    // std::unique removes only neighbours, so the sort has to come first.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// What avahi-browse shows once it shows `expected`, or the last it showed before the deadline.
std::vector<Advertised> browseUntil(const std::vector<Advertised>& expected,
                                    std::chrono::seconds timeout = 30s) {
    // Changes reach avahi-browse through the daemon with some delay, hence the polling. Callers
    // compare the returned list once more, so a timeout shows up as a failed expectation that
    // prints what was last seen. The deadline is checked between looks and does not cut a running
    // one short.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<Advertised> seen = browse();
    while (seen != expected && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
        seen = browse();
    }
    return seen;
}

class BonjourAdvertiserTest : public ::testing::Test {
  protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so a body can count on
    // sandboxScript being set.
    void SetUp() override {
        const char* sandbox = std::getenv("TANDREL_AVAHI_SANDBOX");
        if (!sandbox || std::string(sandbox) == "unavailable")
            GTEST_SKIP() << "DNS-SD tests need scripts/avahi-sandbox, which could not create a "
                            "network namespace on this machine";
        sandboxScript = sandbox;
    }
    // Runs the sandbox script with "daemon-stop" or "daemon-start". A failed ASSERT here records
    // the failure but returns only from this helper, not from the calling test.
    void daemon(const std::string& action) {
        ASSERT_EQ(std::system((sandboxScript + " daemon-" + action).c_str()), 0);
    }

    std::string sandboxScript;
    // As a fixture member it outlives the advertisers, which are locals of the test bodies and log
    // into its sink until they are destroyed.
    test::LogRecorder lines;
};

// Uses no fixture because it needs no daemon, so it also runs outside the sandbox. The first byte
// is the length of what follows: "rev=42" has 6 characters, and the largest revision has 20
// digits, which with "rev=" makes 24, or 0x18.
TEST(BonjourTxtRecord, IsOneLengthPrefixedRevEntry) {
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {42, "\x06rev=42"},
        {0, "\x05rev=0"},
        {UINT64_MAX, "\x18rev=18446744073709551615"},
    };
    for (const auto& [revision, bytes] : cases) {
        const auto record = BonjourAdvertiser::txtRecord(revision);
        EXPECT_EQ(std::string(record.begin(), record.end()), bytes) << revision;
    }
}

TEST_F(BonjourAdvertiserTest, TheHostAdvertisesItsPortAndTheRevisionUntilItStops) {
    TempDir home;
    auto settings = std::make_shared<SettingsStore>(home / "settings.json");
    settings->set("port", std::int64_t{40123}); // only advertised here, never bound
    auto mainThread = std::make_shared<test::ManualExecutor>();
    // A host with only the watcher and the advertiser: the real wiring of start, revision and stop.
    auto services = std::make_shared<test::FakeServices>();
    services->buildControl = test::FakeServices::Build::none;
    services->buildFiles = test::FakeServices::Build::none;
    services->buildUsb = test::FakeServices::Build::none;
    // The real watcher is needed because the revision has to rise from a file written to disk, not
    // from a call made by the test.
    services->realWatcher = [] { return FolderRevisionWatcher::create(); };
    services->realAdvertiser = [] { return std::make_shared<BonjourAdvertiser>(); };
    const LogSink log = lines.sink();
    auto state = AppState::create(
        {settings,
         mainThread,
         services,
         home.path(),
         "host",
         {},
         [log](bool, const std::string& line, const std::optional<Wording>&) { log(line); }});

    ASSERT_TRUE(lines.waitFor("Bonjour published: Tandrel"));
    EXPECT_EQ(browseUntil({{"Tandrel", 40123, "\"rev=1\""}}),
              (std::vector<Advertised>{{"Tandrel", 40123, "\"rev=1\""}}));

    std::ofstream(home / "Tandrel/new.txt") << "new";
    // The new revision arrives as work for the main thread, which runs only while the test drives
    // the executor. The first publication said rev=1, so one new file makes it 2.
    ASSERT_TRUE(mainThread->runUntil([&] { return state->revision() == 2; }));
    EXPECT_EQ(browseUntil({{"Tandrel", 40123, "\"rev=2\""}}),
              (std::vector<Advertised>{{"Tandrel", 40123, "\"rev=2\""}}));

    // state is still alive during the look that follows, so the service has to disappear because
    // of stopServing and not because of a destructor.
    state->stopServing();
    EXPECT_EQ(browseUntil({}), std::vector<Advertised>{});
    EXPECT_EQ(lines.countStartingWith("Bonjour publish failed"), 0u);
}

TEST_F(BonjourAdvertiserTest, ASecondInstanceUnderTheSameNameIsRenamed) {
    BonjourAdvertiser first, second;
    first.setOnLog(lines.sink());
    second.setOnLog(lines.sink());
    first.publish(40001, "Tandrel", 5);
    // Waiting here settles who holds the plain name before the second instance asks for it;
    // published together, either could be the renamed one.
    ASSERT_TRUE(lines.waitFor("Bonjour published: Tandrel"));
    second.publish(40002, "Tandrel", 7);
    ASSERT_TRUE(lines.waitFor("Bonjour published: Tandrel #2"));
    const std::vector<Advertised> both = {{"Tandrel", 40001, "\"rev=5\""},
                                          {"Tandrel #2", 40002, "\"rev=7\""}};
    EXPECT_EQ(browseUntil(both), both);

    // The renamed instance keeps its own name for TXT updates.
    second.updateRevision(8);
    const std::vector<Advertised> updated = {{"Tandrel", 40001, "\"rev=5\""},
                                             {"Tandrel #2", 40002, "\"rev=8\""}};
    EXPECT_EQ(browseUntil(updated), updated);
}

// Port and revision both change under the same name. A single entry without "#2" shows that the
// old registration did not compete with the new one, and rev=0 after rev=3 shows that a lower
// revision is taken as given.
TEST_F(BonjourAdvertiserTest, PublishingAgainLeavesOneInstanceWithTheNewValues) {
    BonjourAdvertiser advertiser;
    advertiser.setOnLog(lines.sink());
    advertiser.publish(40001, "Tandrel", 3);
    ASSERT_TRUE(lines.waitFor("Bonjour published: Tandrel"));
    advertiser.publish(40002, "Tandrel", 0);
    const std::vector<Advertised> latest = {{"Tandrel", 40002, "\"rev=0\""}};
    EXPECT_EQ(browseUntil(latest), latest);
    EXPECT_TRUE(lines.waitFor("Advertising _tandrel._tcp. on port 40002 rev=0"));
}

TEST_F(BonjourAdvertiserTest, WithdrawnServiceIsGoneAndRevisionsThenChangeNothing) {
    BonjourAdvertiser advertiser;
    advertiser.setOnLog(lines.sink());
    advertiser.updateRevision(4); // nothing published yet
    advertiser.publish(40001, "Tandrel", 1);
    ASSERT_TRUE(lines.waitFor("Bonjour published: Tandrel"));
    advertiser.withdraw();
    EXPECT_EQ(browseUntil({}), std::vector<Advertised>{});
    advertiser.updateRevision(9);
    advertiser.withdraw();
    // One look is enough, since the service was already seen to be gone: anything listed now would
    // come from the late updateRevision or the second withdraw.
    EXPECT_EQ(browse(), std::vector<Advertised>{});
}

TEST_F(BonjourAdvertiserTest, WithoutADaemonItFailsOnceAndPublishesWhenTheDaemonAppears) {
    daemon("stop");
    BonjourAdvertiser advertiser;
    advertiser.setOnLog(lines.sink());
    advertiser.publish(40001, "Tandrel", 6);
    ASSERT_TRUE(lines.waitFor("Bonjour publish failed: Daemon not running (-26)"));
    // Changes the revision while nothing can be published. The later publication must carry this 7
    // and not the 6 given to publish.
    advertiser.updateRevision(7);

    // Brings the daemon back for the other tests in the same sandbox too, besides letting this
    // advertiser publish without a second call to publish.
    daemon("start");
    ASSERT_TRUE(lines.waitFor("Bonjour published: Tandrel"));
    const std::vector<Advertised> published = {{"Tandrel", 40001, "\"rev=7\""}};
    EXPECT_EQ(browseUntil(published), published);
    EXPECT_EQ(lines.countStartingWith("Bonjour publish failed"), 1u);
}

} // namespace
} // namespace tandrel
