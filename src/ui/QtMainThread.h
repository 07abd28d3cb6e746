#pragma once

#include "core/MainThreadExecutor.h"

#include <QObject>
#include <memory>

namespace tandrel {

// AppState's main thread in the tray app: work is queued on the Qt event loop of the thread that
// created this executor.
class QtMainThread : public MainThreadExecutor {
  public:
    QtMainThread();
    ~QtMainThread() override;
    void post(std::function<void()> work) override;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;

  private:
    // Receives the queued calls; a service thread may drop the last reference, so the context is
    // then handed to its own thread for deletion.
    std::unique_ptr<QObject> context_;
};

} // namespace tandrel
