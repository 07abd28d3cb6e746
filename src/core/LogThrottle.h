#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tandrel {

// Lets one log line through per interval, for a condition that repeats as long as an attack or a
// fault lasts (connections refused at a cap): visible in the log, without flooding it. The lines
// held back are counted, so that the next one let through can say how many there were. Not
// thread-safe: each one belongs to one thread, or is asked under one lock.
class LogThrottle {
  public:
    using Clock = std::chrono::steady_clock;
    explicit LogThrottle(Clock::duration interval = std::chrono::minutes(1))
        : interval_(interval) {}

    // Nothing while the interval runs (the line is counted as held back); else how many were held
    // back since the last line let through.
    std::optional<std::uint64_t> allow(Clock::time_point now = Clock::now()) {
        if (last_ && now - *last_ < interval_) {
            ++held_;
            return std::nullopt;
        }
        last_ = now;
        const auto held = held_;
        held_ = 0;
        return held;
    }

    // The next line is let through at once: the condition ended, and a new run of it is news.
    // Returns how many lines of the run that ended were held back.
    std::uint64_t reset() {
        last_.reset();
        const auto held = held_;
        held_ = 0;
        return held;
    }

    // What a line let through adds for the lines held back before it: nothing when none were.
    static std::string heldBackNote(std::uint64_t held) {
        if (held == 0)
            return {};
        return " (" + std::to_string(held) + (held == 1 ? " similar line" : " similar lines") +
               " not logged)";
    }

  private:
    const Clock::duration interval_;
    std::optional<Clock::time_point> last_;
    std::uint64_t held_ = 0;
};

} // namespace tandrel
