#pragma once

#include <chrono>
#include <functional>

namespace tandrel {

// Runs work on the thread that owns AppState: the Qt event loop in the tray app, an Asio loop in
// the daemon. post() may be called from any thread and returns at once.
class MainThreadExecutor {
  public:
    virtual ~MainThreadExecutor() = default;
    virtual void post(std::function<void()> work) = 0;
    // Runs work on the main thread once `delay` has passed. Called on the main thread.
    virtual void postAfter(std::chrono::milliseconds delay, std::function<void()> work) = 0;
};

} // namespace tandrel
