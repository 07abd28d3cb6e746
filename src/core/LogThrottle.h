#pragma once

#include <chrono>
#include <optional>

namespace tandrel {

// Lets one log line through per interval, for a condition that repeats as long as an attack or a
// fault lasts (connections refused at a cap): visible in the log, without flooding it. Not
// thread-safe: each one belongs to one thread, or is asked under one lock.
class LogThrottle {
  public:
    using Clock = std::chrono::steady_clock;
    explicit LogThrottle(Clock::duration interval = std::chrono::minutes(1))
        : interval_(interval) {}

    // Whether a line may be written now.
    bool allow(Clock::time_point now = Clock::now()) {
        if (last_ && now - *last_ < interval_)
            return false;
        last_ = now;
        return true;
    }

    // The next line is let through at once: the condition ended, and a new run of it is news.
    void reset() { last_.reset(); }

  private:
    const Clock::duration interval_;
    std::optional<Clock::time_point> last_;
};

} // namespace tandrel
