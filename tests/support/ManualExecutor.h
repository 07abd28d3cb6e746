#pragma once

#include "core/MainThreadExecutor.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace tandrel::test {

// A main thread for tests: posted work waits until the test runs it on its own thread.
class ManualExecutor : public MainThreadExecutor {
  public:
    void post(std::function<void()> work) override;
    // Delayed work waits for runDelayed(), or for its time in runUntil().
    void postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;
    // Runs what is queued now, and what that work posts, until the queue is empty.
    std::size_t drain();
    // Queues every delayed work at once, whatever its time, and drains.
    std::size_t runDelayed();
    // Runs posted work until `done` holds or the timeout passes; returns `done()`.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

  private:
    std::chrono::steady_clock::time_point queueDue();

    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> delayed_;
};

} // namespace tandrel::test
