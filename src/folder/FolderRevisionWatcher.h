#pragma once

#include "core/LogSink.h"
#include "services/RevisionWatcherService.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

struct inotify_event;

namespace tandrel {

// Turns changes anywhere under the shared folder into a rising revision. One inotify instance
// watches every directory of the tree; its events are delivered the way the platform's event
// stream delivers them (the first event after a quiet spell at once, later ones gathered until the
// latency has passed), and each delivery postpones the bump until the quiet period has passed.
// When another folder takes the shared folder's place at its path, the watcher moves to it.
class FolderRevisionWatcher : public RevisionWatcherService,
                              public std::enable_shared_from_this<FolderRevisionWatcher> {
  public:
    static constexpr std::chrono::milliseconds streamLatency{500};
    static constexpr std::chrono::milliseconds quietPeriod{350};

    // `onLog` receives the one-time notices about a full kernel queue or watch limit.
    static std::shared_ptr<FolderRevisionWatcher> create(LogSink onLog = {});
    ~FolderRevisionWatcher() override;
    FolderRevisionWatcher(const FolderRevisionWatcher&) = delete;
    FolderRevisionWatcher& operator=(const FolderRevisionWatcher&) = delete;

    void setOnRevisionChange(std::function<void(std::uint64_t)> onChange) override;
    // Watches `folder` and everything below it, resets the revision to 1 and reports 1 on the
    // calling thread. A folder that cannot be watched changes nothing and reports nothing.
    void start(const std::filesystem::path& folder) override;
    // Stops watching and drops a pending bump; the revision keeps its value.
    void stop() override;
    std::uint64_t revision() const override;
    bool watchLimitReached() const override { return limitReached_; }

    // Hands the bump logic one delivery of the event stream, exactly as the inotify reader does;
    // lets tests choose the spacing of deliveries. Ignored while not watching.
    void deliver();

  private:
    struct Stream;

    explicit FolderRevisionWatcher(LogSink onLog);
    // Runs `work` on the queue and waits for it; inline when already there.
    template <class Work> auto onQueue(Work work);
    bool openStream(const std::filesystem::path& folder);
    void closeStream();
    void noteWatchLimit();
    void readEvents(std::uint64_t generation);
    // Reads what the kernel has queued; true when any of it is a change.
    bool drainEvents();
    bool handleEvent(const inotify_event& event, const char* name);
    // The shared folder's path may now name another folder; true when it does or names none.
    bool replaceTop();
    // One change seen by the reader: delivered now, or gathered until the latency has passed.
    void streamChanged();
    void openWindow();
    void scheduleBump();
    void bump();

    const LogSink onLog_;
    // Written on the queue, read by the host.
    std::atomic<bool> limitReached_ = false;

    mutable std::mutex lock_;
    std::uint64_t revisionValue_ = 1;                     // guarded by lock_
    std::function<void(std::uint64_t)> onRevisionChange_; // guarded by lock_

    // The "tdr-watch" queue: one thread for the watcher's life. The thread shares the context so
    // that the watcher may be destroyed from a handler. Everything below is touched only on it.
    std::shared_ptr<asio::io_context> queue_;
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning_;
    std::unique_ptr<Stream> stream_;
    std::uint64_t streamGeneration_ = 0;
    asio::steady_timer debounceWork_;
    std::uint64_t bumpGeneration_ = 0;
    std::thread thread_;
};

} // namespace tandrel
