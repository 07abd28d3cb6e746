#include "support/ManualExecutor.h"

namespace tandrel::test {

void ManualExecutor::post(std::function<void()> work) {
    {
        std::lock_guard guard(lock_);
        queue_.push_back(std::move(work));
    }
    posted_.notify_all();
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
        work();
        ++count;
    }
}

bool ManualExecutor::runUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        drain();
        if (done())
            return true;
        std::unique_lock guard(lock_);
        if (!posted_.wait_until(guard, deadline, [&] { return !queue_.empty(); }))
            break;
    }
    drain();
    return done();
}

} // namespace tandrel::test
