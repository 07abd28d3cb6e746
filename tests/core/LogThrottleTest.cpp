/*
 * Checks a throttle that lets one line through per interval and counts those it holds back; times
 * are passed in, so nothing waits.
 */
#include "core/LogThrottle.h"

#include <gtest/gtest.h>

using namespace tandrel;
using namespace std::chrono_literals;

namespace {

using Clock = LogThrottle::Clock;

TEST(LogThrottle, CountsTheLinesHeldBackAndTellsThemWithTheNextOne) {
    LogThrottle throttle(60s);
    const Clock::time_point start{};
    // A number means the line may be written and tells how many were held back before it; nothing
    // means it is held back.
    EXPECT_EQ(throttle.allow(start), 0u);
    EXPECT_EQ(throttle.allow(start + 1s), std::nullopt);
    EXPECT_EQ(throttle.allow(start + 59s), std::nullopt);
    // Exactly 60 s is enough. The lines at 1 s and 59 s make two.
    EXPECT_EQ(throttle.allow(start + 60s), 2u);
    EXPECT_EQ(throttle.allow(start + 121s), 0u);
    // A run that ends hands over its count, and the next run starts at once with none.
    EXPECT_EQ(throttle.allow(start + 122s), std::nullopt);
    EXPECT_EQ(throttle.reset(), 1u);
    EXPECT_EQ(throttle.allow(start + 123s), 0u);
}

TEST(LogThrottle, TheNoteNamesTheCount) {
    const std::pair<std::uint64_t, std::string> cases[] = {
        {0, ""},
        {1, " (1 similar line not logged)"},
        {4711, " (4711 similar lines not logged)"},
    };
    for (const auto& [held, note] : cases)
        EXPECT_EQ(LogThrottle::heldBackNote(held), note) << held;
}

} // namespace
