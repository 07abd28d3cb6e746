#pragma once

#include "core/UniqueFd.h"

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace tandrel {

// Opens files below one folder for reading, the one way every road into the folder opens a file.
// Several threads may open through one opener at once: each walk runs on its own share of the
// folder's descriptor, so a slow one holds up no other.
//
// Given a queue for its idle timer, the opener keeps the folder itself open between calls,
// checks on every open() that the path still names that directory (and opens it again if not),
// and closes it once `idleTime` has passed without a call, so that an idle server never keeps
// the user from unmounting the drive the folder is on; such an opener lives in a shared_ptr, which
// its idle timer holds weakly. Without a queue, each call opens the folder afresh.
class FolderOpener : public std::enable_shared_from_this<FolderOpener> {
  public:
    static constexpr std::chrono::milliseconds defaultIdleTime{2000};
    static constexpr std::chrono::milliseconds defaultCheckTime{1000};

    explicit FolderOpener(std::filesystem::path root) : root_(std::move(root)) {}
    // `checkTime`: how long openAtOnce trusts the last check of the folder's path that open()
    // made.
    FolderOpener(std::filesystem::path root, asio::io_context& queue,
                 std::chrono::milliseconds idleTime = defaultIdleTime,
                 std::chrono::milliseconds checkTime = defaultCheckTime)
        : root_(std::move(root)), idle_(std::in_place, queue), idleTime_(idleTime),
          checkTime_(checkTime) {}

    // Opens what `relativePath` names below the folder (see openBeneath), without blocking (a
    // FIFO opens at once): nothing when it names nothing inside or has a hidden component, an
    // empty descriptor when what it names cannot be opened, errno then telling why. The caller
    // checks what was opened.
    // A name spelled otherwise than in the folder (composed or decomposed accents) opens the
    // entry it is canonically equivalent to, as openBeneath says.
    std::optional<UniqueFd> open(std::string_view relativePath);
    // open(), when it can be done without waiting on a disk or a network: the folder held open
    // (it was used within its idle time) on a local file system, its path checked by open()
    // within the check time, and the path a plain one that the kernel resolves from its cache
    // alone. Nothing when that is not so, whatever the reason (missing, refused, a link, a name
    // spelled otherwise, another mount, a component not cached, a check due): open() then
    // decides, where waiting does no harm. The only system call is that cached open: the
    // folder's path is never looked up here, since a mount above it may hang.
    std::optional<UniqueFd> openAtOnce(std::string_view relativePath);

    const std::filesystem::path& root() const { return root_; }
    // Whether the folder is held open now.
    bool holdsFolder() const;

  private:
    using Clock = std::chrono::steady_clock;

    // The open folder, checked against what its path names now; nothing when it names no
    // folder. Asks the file system without the lock, so that a folder whose mount hangs holds up
    // only the opens that wait on it, never openAtOnce.
    std::shared_ptr<const UniqueFd> currentRoot();
    // A call at `now`: the idle time starts again. With lock_ held, on an opener with a queue.
    void markUse(Clock::time_point now);
    // With lock_ held.
    void watchIdle();

    const std::filesystem::path root_;
    mutable std::mutex lock_; // guards the members below
    // Shared with the walks under way, which keep their share when the folder is let go.
    std::shared_ptr<const UniqueFd> rootFd_;
    dev_t rootDevice_ = 0;
    ino_t rootInode_ = 0;
    bool rootLocal_ = false;                 // on a file system of a local disk or memory
    Clock::time_point checkedAt_;            // when the path was last found to name rootFd_
    std::optional<asio::steady_timer> idle_; // only with a queue
    std::chrono::milliseconds idleTime_{0};
    std::chrono::milliseconds checkTime_{0};
    Clock::time_point lastUse_;
    bool watching_ = false;
};

} // namespace tandrel
