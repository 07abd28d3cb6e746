#include "folder/FolderRevisionWatcher.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <mutex>
#include <stdio.h>
#include <thread>
#include <vector>

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using test::TempDir;

// Allowance for a loaded machine (sanitizers, two shared cores) on top of the watcher's own timing,
// for the checks that nothing (more) comes.
constexpr auto slack = 1s;
// The latest a bump may come after the delivery it answers: ten times the quiet period.
constexpr auto latestBump = 10 * FolderRevisionWatcher::quietPeriod;
// Long enough for any delivery still in flight to have become a bump.
constexpr auto settle =
    FolderRevisionWatcher::streamLatency + FolderRevisionWatcher::quietPeriod + slack;

struct Report {
    std::uint64_t revision;
    Clock::time_point at;
    std::thread::id thread;
};

// Collects the watcher's reports and lets the test wait for them.
class Reports {
  public:
    std::function<void(std::uint64_t)> sink() {
        return [this](std::uint64_t revision) {
            std::lock_guard guard(lock_);
            reports_.push_back({revision, Clock::now(), std::this_thread::get_id()});
            changed_.notify_all();
        };
    }
    // The reports once there are `count`, or what came before the deadline.
    std::vector<Report> waitFor(std::size_t count, std::chrono::milliseconds timeout = 30s) {
        std::unique_lock guard(lock_);
        changed_.wait_for(guard, timeout, [&] { return reports_.size() >= count; });
        return reports_;
    }
    // Everything reported within `span` from now; for checks that nothing (more) comes.
    std::vector<Report> after(std::chrono::milliseconds span) {
        std::this_thread::sleep_for(span);
        std::lock_guard guard(lock_);
        return reports_;
    }
    void clear() {
        std::lock_guard guard(lock_);
        reports_.clear();
    }

  private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Report> reports_;
};

std::vector<std::uint64_t> values(const std::vector<Report>& reports) {
    std::vector<std::uint64_t> out;
    for (const auto& r : reports)
        out.push_back(r.revision);
    return out;
}

void append(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::app) << text;
}

class FolderRevisionWatcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        watcher->setOnRevisionChange(reports.sink());
        dir.write("a.txt", "alpha");
        dir.write("sub/.hidden/deep.txt", "deep");
    }
    // Starts watching and takes the start report off the list.
    void startWatching() {
        watcher->start(dir.path());
        ASSERT_EQ(values(reports.waitFor(1)), std::vector<std::uint64_t>{1});
        reports.clear();
    }

    TempDir dir;
    Reports reports;
    std::shared_ptr<FolderRevisionWatcher> watcher = FolderRevisionWatcher::create();
};

TEST_F(FolderRevisionWatcherTest, StartResetsToOneAndReportsOnTheCallersThread) {
    startWatching();
    append(dir / "a.txt", "!");
    ASSERT_EQ(values(reports.waitFor(1)), std::vector<std::uint64_t>{2});
    EXPECT_NE(reports.waitFor(1)[0].thread, std::this_thread::get_id());
    reports.clear();

    watcher->start(dir.path());
    const auto started = reports.waitFor(1, 0ms);
    ASSERT_EQ(values(started), std::vector<std::uint64_t>{1});
    EXPECT_EQ(started[0].thread, std::this_thread::get_id());
    EXPECT_EQ(watcher->revision(), 1u);
}

TEST_F(FolderRevisionWatcherTest, AFolderThatCannotBeWatchedLeavesEverythingAsItWas) {
    startWatching();
    append(dir / "a.txt", "!");
    ASSERT_EQ(values(reports.waitFor(1)), std::vector<std::uint64_t>{2});
    reports.clear();

    for (const fs::path& folder : {dir / "missing", dir / "a.txt"}) {
        SCOPED_TRACE(folder);
        watcher->start(folder);
        EXPECT_EQ(watcher->revision(), 2u);
        watcher->deliver();
        EXPECT_TRUE(reports.after(FolderRevisionWatcher::quietPeriod + slack).empty());
    }
}

TEST_F(FolderRevisionWatcherTest, DeliveriesWithinTheQuietPeriodGiveOneBumpAfterTheLast) {
    // Four deliveries 100 ms apart. A busy machine may hold this thread back longer than the
    // quiet period between two of them; such a round shows nothing and is run again.
    for (int round = 0; round < 5; ++round) {
        watcher->stop(); // drops what the last round left pending
        reports.clear();
        startWatching();
        Clock::time_point last = Clock::now();
        bool spaced = true;
        for (int i = 0; i < 4; ++i) {
            std::this_thread::sleep_for(100ms);
            spaced = spaced && Clock::now() - last < FolderRevisionWatcher::quietPeriod;
            last = Clock::now();
            watcher->deliver();
        }
        const auto bumped = reports.waitFor(1);
        if (!spaced)
            continue;
        ASSERT_EQ(values(bumped), std::vector<std::uint64_t>{2});
        EXPECT_GE(bumped[0].at - last, FolderRevisionWatcher::quietPeriod);
        EXPECT_LT(bumped[0].at - last, latestBump);
        EXPECT_EQ(reports.after(FolderRevisionWatcher::quietPeriod + slack).size(), 1u);
        return;
    }
    GTEST_SKIP() << "this thread never ran on time";
}

TEST_F(FolderRevisionWatcherTest, WritesOverSevenTenthsOfASecondComeAsThreeDeliveries) {
    // A round counts when every write came within 100 ms of its time, so that the first window
    // gathers writes and the second one does too.
    for (int round = 0; round < 5; ++round) {
        watcher->stop(); // drops what the last round left pending
        reports.clear();
        startWatching();
        const auto begin = Clock::now();
        bool onTime = true;
        for (int i = 0; i <= 7; ++i) {
            std::this_thread::sleep_until(begin + i * 100ms);
            onTime = onTime && Clock::now() - (begin + i * 100ms) < 100ms;
            append(dir / "a.txt", std::to_string(i));
        }
        // Deliveries at 0, 0.5 and 1.0 s, each followed by a bump after the quiet period. When
        // the machine holds the first bump's timer back past the second delivery, the two become
        // one; the last bump always follows the third delivery.
        const auto bumped = reports.after(settle + FolderRevisionWatcher::streamLatency);
        if (!onTime)
            continue;
        ASSERT_GE(bumped.size(), 2u);
        ASSERT_LE(bumped.size(), 3u);
        for (std::size_t i = 0; i < bumped.size(); ++i)
            EXPECT_EQ(bumped[i].revision, 2 + i);
        const auto third =
            FolderRevisionWatcher::quietPeriod + 2 * FolderRevisionWatcher::streamLatency;
        EXPECT_GE(bumped.back().at - begin, third);
        EXPECT_LT(bumped.back().at - begin, 2 * FolderRevisionWatcher::streamLatency + latestBump);
        return;
    }
    GTEST_SKIP() << "this thread never ran on time";
}

TEST_F(FolderRevisionWatcherTest, AChangeAfterABumpGivesAnotherBump) {
    startWatching();
    // Renames, because each is one burst of events; writing a new file is two (the creation at
    // once, the write gathered at the end of the latency) and would make the spacing matter.
    fs::rename(dir / "a.txt", dir / "b.txt");
    ASSERT_EQ(values(reports.waitFor(1)), std::vector<std::uint64_t>{2});
    fs::rename(dir / "b.txt", dir / "a.txt");
    EXPECT_EQ(values(reports.waitFor(2)), (std::vector<std::uint64_t>{2, 3}));
    EXPECT_EQ(reports.after(settle).size(), 2u);
}

TEST_F(FolderRevisionWatcherTest, ReadingNeverCounts) {
    startWatching();
    std::ifstream(dir / "a.txt").get();
    std::ifstream(dir / "sub/.hidden/deep.txt").get();
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        (void)entry;
    EXPECT_TRUE(reports.after(settle).empty());
}

TEST_F(FolderRevisionWatcherTest, ChangesAnywhereInTheTreeCount) {
    TempDir outside;
    outside.write("tree/inner/file.txt", "x");
    struct Case {
        const char* name;
        std::function<void()> prepare; // may count as a change of its own
        fs::path changed;              // then a change in here must count
        bool counts;
    };
    const std::vector<Case> cases = {
        {"existing hidden folder", [] {}, dir / "sub/.hidden/deep.txt", true},
        {"nested new folders", [&] { fs::create_directories(dir / "n1/n2/n3"); },
         dir / "n1/n2/n3/file.txt", true},
        {"folder moved in", [&] { fs::rename(outside / "tree", dir / "moved"); },
         dir / "moved/inner/file.txt", true},
        {"folder renamed inside", [&] { fs::rename(dir / "moved", dir / "renamed"); },
         dir / "renamed/inner/file.txt", true},
        {"folder moved out", [&] { fs::rename(dir / "renamed", outside / "gone"); },
         outside / "gone/inner/file.txt", false},
    };
    startWatching();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        reports.after(settle); // the preparation's own bump, if any, is over
        const std::uint64_t before = watcher->revision();
        reports.clear();
        append(c.changed, "change");
        if (c.counts)
            EXPECT_EQ(values(reports.waitFor(1)), std::vector<std::uint64_t>{before + 1});
        else
            EXPECT_TRUE(reports.after(settle).empty());
    }
}

TEST(FolderRevisionWatcherReplacement, AFolderPutInPlaceOfTheSharedOneIsWatchedInstead) {
    struct Case {
        const char* name;
        bool emptyFirst; // a folder renamed over another replaces only an empty one
        std::function<void(const fs::path& share, const fs::path& next)> replace;
    };
    const std::vector<Case> cases = {
        {"another folder renamed over it", true,
         [](const fs::path& share, const fs::path& next) { fs::rename(next, share); }},
        {"exchanged with another folder", false,
         [](const fs::path& share, const fs::path& next) {
             ASSERT_EQ(
                 ::renameat2(AT_FDCWD, next.c_str(), AT_FDCWD, share.c_str(), RENAME_EXCHANGE), 0);
         }},
        {"removed and made again", false,
         [](const fs::path& share, const fs::path&) {
             fs::remove_all(share);
             fs::create_directory(share);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir parent;
        const fs::path share = parent / "Share";
        const fs::path next = parent / "Next";
        fs::create_directory(share);
        if (!c.emptyFirst)
            parent.write("Share/old.txt", "old");
        parent.write("Next/new.txt", "new");
        Reports reports;
        auto watcher = FolderRevisionWatcher::create();
        watcher->setOnRevisionChange(reports.sink());
        watcher->start(share);
        ASSERT_EQ(values(reports.waitFor(1)), std::vector<std::uint64_t>{1});
        reports.clear();

        c.replace(share, next);
        const auto replaced = values(reports.waitFor(1));
        ASSERT_FALSE(replaced.empty());
        EXPECT_EQ(replaced.front(), 2u);
        reports.after(settle); // the replacement's own bumps, if any, are over
        const std::uint64_t before = watcher->revision();
        reports.clear();
        append(share / "later.txt", "change");
        EXPECT_EQ(values(reports.waitFor(1)), std::vector<std::uint64_t>{before + 1});
    }
}

TEST_F(FolderRevisionWatcherTest, StopDropsAPendingBumpAndChangesWhileStoppedNeverCount) {
    startWatching();
    append(dir / "a.txt", "!");
    watcher->stop();
    append(dir / "a.txt", "!");
    fs::create_directories(dir / "while-stopped");
    EXPECT_TRUE(reports.after(settle).empty());
    EXPECT_EQ(watcher->revision(), 1u);
}

TEST_F(FolderRevisionWatcherTest, DestroyingWhileABumpIsPendingIsQuiet) {
    startWatching();
    watcher->deliver();
    append(dir / "a.txt", "!");
    watcher.reset();
    EXPECT_TRUE(reports.after(settle).empty());
}

} // namespace
} // namespace tandrel
