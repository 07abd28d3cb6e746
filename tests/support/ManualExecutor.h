#pragma once

#include "app/MainThreadExecutor.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace tandrel::test {

// A main thread for tests: posted work waits until the test runs it on its own thread.
class ManualExecutor : public MainThreadExecutor {
  public:
    void post(std::function<void()> work) override;
    // Runs what is queued now, and what that work posts, until the queue is empty.
    std::size_t drain();
    // Runs posted work until `done` holds or the timeout passes; returns `done()`.
    bool runUntil(const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

  private:
    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
};

} // namespace tandrel::test
