#pragma once

#include "core/LogSink.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace tandrel::test {

// The lines a service logs, from whatever thread, for a test to look at or wait for.
class LogRecorder {
  public:
    // Records into this recorder, which must outlive every call.
    LogSink sink() {
        return [this](const std::string& line) { add(line); };
    }
    void add(const std::string& line) {
        std::lock_guard guard(lock_);
        lines_.push_back(line);
        added_.notify_all();
    }
    std::vector<std::string> lines() const {
        std::lock_guard guard(lock_);
        return lines_;
    }
    // How often `line` was logged as it stands.
    std::size_t count(const std::string& line) const {
        std::lock_guard guard(lock_);
        return countLocked(line);
    }
    std::size_t countStartingWith(const std::string& prefix) const {
        std::lock_guard guard(lock_);
        std::size_t n = 0;
        for (const auto& l : lines_)
            n += l.starts_with(prefix) ? 1 : 0;
        return n;
    }
    bool contains(const std::string& line) const { return count(line) > 0; }
    // Waits until `line` has been logged `times` times; false if it was not by `timeout`.
    bool waitFor(const std::string& line, std::size_t times = 1,
                 std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        std::unique_lock guard(lock_);
        return added_.wait_for(guard, timeout, [&] { return countLocked(line) >= times; });
    }
    void clear() {
        std::lock_guard guard(lock_);
        lines_.clear();
    }

  private:
    std::size_t countLocked(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : lines_)
            n += l == line ? 1 : 0;
        return n;
    }

    mutable std::mutex lock_;
    std::condition_variable added_;
    std::vector<std::string> lines_;
};

} // namespace tandrel::test
