/*
 * Checks a counter of running transfers, which reports true on leaving zero and false on returning
 * to it, and a box that holds a revision number. The counter tests attach a Recorder and compare
 * its reports with the calls they made.
 */
#include "core/RevisionBox.h"
#include "core/TransferActivity.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

using namespace tandrel;

namespace {
struct Recorder {
    // Reports can arrive from several threads at once, and the vector cannot take that unguarded.
    std::mutex lock;
    std::vector<bool> reports;
    void attach(TransferActivity& activity) {
        activity.setOnChange([this](bool active) {
            std::lock_guard guard(lock);
            reports.push_back(active);
        });
    }
};
} // namespace

TEST(TransferActivity, ReportsLeavingAndReturningToZeroOnly) {
    TransferActivity activity;
    Recorder r;
    r.attach(activity);
    // The depth goes 1, 2, 1, 0; only the first and last of these steps report.
    activity.begin();
    activity.begin();
    activity.end();
    activity.end();
    EXPECT_EQ(r.reports, (std::vector<bool>{true, false}));
    EXPECT_EQ(activity.depth(), 0);
}

TEST(TransferActivity, EndAtZeroStaysAtZeroAndReportsFalse) {
    TransferActivity activity;
    Recorder r;
    r.attach(activity);
    // Without a matching begin the depth does not fall to -1, but the report is still sent.
    activity.end();
    EXPECT_EQ(activity.depth(), 0);
    EXPECT_EQ(r.reports, (std::vector<bool>{false}));
}

TEST(TransferActivity, ResetReportsOnceOnlyWhenSomethingWasInFlight) {
    TransferActivity activity;
    Recorder r;
    r.attach(activity);
    // Unlike end(), a reset at zero reports nothing.
    activity.reset();
    EXPECT_TRUE(r.reports.empty());
    for (int i = 0; i < 3; ++i)
        activity.begin();
    // Takes the depth from 3 to 0 with a single report.
    activity.reset();
    EXPECT_EQ(activity.depth(), 0);
    EXPECT_EQ(r.reports, (std::vector<bool>{true, false}));
}

TEST(TransferActivity, BalancedBeginsAndEndsFromManyThreadsEndAtZero) {
    TransferActivity activity;
    Recorder r;
    r.attach(activity);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                activity.begin();
                activity.end();
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(activity.depth(), 0);
    // Every rise from zero is matched by exactly one return to it.
    const auto rises = std::count(r.reports.begin(), r.reports.end(), true);
    // How often the threads overlap varies, so there may be anything from 1 to 8000 rises.
    EXPECT_GE(rises, 1);
    EXPECT_EQ(rises, std::count(r.reports.begin(), r.reports.end(), false));
}

TEST(RevisionBox, StartsAtOneAndHoldsTheLastWrite) {
    RevisionBox box;
    EXPECT_EQ(box.read(), 1u);
    // The largest value shows that all 64 bits are kept.
    box.write(UINT64_MAX);
    EXPECT_EQ(box.read(), UINT64_MAX);
}
