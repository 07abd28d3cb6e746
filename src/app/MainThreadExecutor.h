#pragma once

#include <functional>

namespace tandrel {

// Runs work on the thread that owns AppState: the Qt event loop in the tray app, an Asio loop in
// the daemon. post() may be called from any thread and returns at once.
class MainThreadExecutor {
  public:
    virtual ~MainThreadExecutor() = default;
    virtual void post(std::function<void()> work) = 0;
};

} // namespace tandrel
