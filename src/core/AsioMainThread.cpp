/*
 * Hands work to an Asio loop, at once or after a delay; it runs only while the caller runs that
 * loop.
 */
#include "core/AsioMainThread.h"

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <memory>

namespace tandrel {

void AsioMainThread::post(std::function<void()> work) {
    asio::post(io_, std::move(work));
}

void AsioMainThread::postAfter(std::chrono::milliseconds delay, std::function<void()> work) {
    auto timer = std::make_shared<asio::steady_timer>(io_, delay);
    // The handler holds the timer, because destroying the timer would cancel the wait.
    timer->async_wait([timer, work = std::move(work)](std::error_code error) {
        if (!error)
            work();
    });
}

} // namespace tandrel
