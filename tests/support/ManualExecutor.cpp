/*
 * Keeps posted work in queue_ and timed work in delayed_, both under lock_, until the test's
 * thread runs it through drain(). Timed work always passes through queue_ first.
 */
#include "support/ManualExecutor.h"

#include <algorithm>

namespace tandrel::test {

void ManualExecutor::post(std::function<void()> work) {
    {
        std::lock_guard guard(lock_);
        queue_.push_back(std::move(work));
    }
    posted_.notify_all();
}

void ManualExecutor::postAfter(std::chrono::milliseconds delay, std::function<void()> work) {
    std::lock_guard guard(lock_);
    delayed_.emplace_back(std::chrono::steady_clock::now() + delay, std::move(work));
}

// Delayed work runs in the order it was posted, not by due time, and behind what is already
// queued.
std::size_t ManualExecutor::runDelayed() {
    {
        std::lock_guard guard(lock_);
        for (auto& [due, work] : delayed_)
            queue_.push_back(std::move(work));
        delayed_.clear();
    }
    return drain();
}

// Moves delayed work whose time has come to the queue; gives the time of the next one.
std::chrono::steady_clock::time_point ManualExecutor::queueDue() {
    std::lock_guard guard(lock_);
    const auto now = std::chrono::steady_clock::now();
    // Stays at max() when nothing is left waiting.
    auto next = std::chrono::steady_clock::time_point::max();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->first <= now) {
            queue_.push_back(std::move(it->second));
            it = delayed_.erase(it);
        } else {
            next = std::min(next, it->first);
            ++it;
        }
    }
    return next;
}

std::size_t ManualExecutor::drain() {
    std::size_t count = 0;
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard guard(lock_);
            if (queue_.empty())
                return count;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs without the lock, so the work may itself call post() or postAfter().
        work();
        ++count;
    }
}

bool ManualExecutor::runUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        queueDue();
        drain();
        if (done())
            return true;
        const auto nextDue = queueDue();
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::unique_lock guard(lock_);
        // With 10 seconds left and work due in 50 ms, this wakes after 50 ms and the next round
        // queues it. A change that comes without a post is seen only at the next wake.
        posted_.wait_until(guard, std::min(deadline, nextDue), [&] { return !queue_.empty(); });
    }
    // Runs what the last queueDue() moved or another thread posted since, before the final answer.
    drain();
    return done();
}

} // namespace tandrel::test
