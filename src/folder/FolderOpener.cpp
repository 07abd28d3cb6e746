#include "folder/FolderOpener.h"

#include "folder/BeneathWalk.h"
#include "folder/ClientPath.h"
#include "folder/LocalFileSystem.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <linux/openat2.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace tandrel {

namespace {
constexpr int readFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Every file is opened from the folder's descriptor, never by a path checked earlier, so nothing
// swapped in between a check and the open can lead out. The kernel resolves a plain path below
// the folder in one step and refuses anything that would leave it even for a moment; a path
// with a link in it, or one the kernel refuses or cannot resolve (no openat2, a ".." after a
// missing component, a name spelled otherwise than in the folder), takes the walk, which follows
// only links that stay inside and never a hidden component on the way.
// The kernel's own resolution below the folder, links refused; `extra` adds resolve flags.
std::optional<UniqueFd> resolveBelow(int root, const std::string& path, std::uint64_t extra = 0) {
    open_how how{};
    how.flags = readFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | extra;
    if (const auto fd = ::syscall(SYS_openat2, root, path.c_str(), &how, sizeof how); fd >= 0)
        return UniqueFd(static_cast<int>(fd));
    return std::nullopt;
}

std::optional<UniqueFd> openBelow(int root, const std::string& path) {
    if (auto opened = resolveBelow(root, path))
        return opened;
    return openBeneath(root, path, readFlags);
}

} // namespace

std::optional<UniqueFd> FolderOpener::openAtOnce(std::string_view relativePath) {
    const auto trimmed = trimmedRelativePath(relativePath);
    if (!trimmed || hasHiddenComponent(*trimmed))
        return std::nullopt;
    std::shared_ptr<const UniqueFd> root;
    {
        const auto now = Clock::now();
        std::lock_guard guard(lock_);
        // A check that is due sends the request to open(), which makes it where waiting does no
        // harm; meanwhile the folder held is the one its path named a moment ago.
        if (!idle_ || !rootFd_ || !rootLocal_ || now - checkedAt_ >= checkTime_)
            return std::nullopt;
        markUse(now);
        root = rootFd_;
    }
    // A mount below the folder may be of any kind, so the path stays on the folder's own.
    return resolveBelow(root->get(), std::string(*trimmed), RESOLVE_CACHED | RESOLVE_NO_XDEV);
}

void FolderOpener::markUse(Clock::time_point now) {
    lastUse_ = now;
    if (!watching_)
        watchIdle();
}

std::shared_ptr<const UniqueFd> FolderOpener::currentRoot() {
    const auto now = Clock::now();
    std::shared_ptr<const UniqueFd> held;
    dev_t device = 0;
    ino_t inode = 0;
    if (idle_) {
        std::lock_guard guard(lock_);
        markUse(now);
        held = rootFd_;
        device = rootDevice_;
        inode = rootInode_;
    }
    struct stat named {};
    if (held && ::stat(root_.c_str(), &named) == 0 && named.st_dev == device &&
        named.st_ino == inode) {
        std::lock_guard guard(lock_);
        if (rootFd_ == held)
            checkedAt_ = now;
        return held;
    }
    UniqueFd opened(::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    std::shared_ptr<const UniqueFd> fresh;
    bool local = false;
    if (opened && ::fstat(opened.get(), &status) == 0) {
        local = onLocalFileSystem(opened.get());
        fresh = std::make_shared<const UniqueFd>(std::move(opened));
    }
    if (idle_) {
        std::lock_guard guard(lock_);
        // Another open may have taken the folder again meanwhile; the latest look wins.
        rootFd_ = fresh;
        rootDevice_ = status.st_dev;
        rootInode_ = status.st_ino;
        rootLocal_ = local;
        checkedAt_ = now;
    }
    return fresh;
}

bool FolderOpener::holdsFolder() const {
    std::lock_guard guard(lock_);
    return static_cast<bool>(rootFd_);
}

std::optional<UniqueFd> FolderOpener::open(std::string_view relativePath) {
    const auto trimmed = trimmedRelativePath(relativePath);
    if (!trimmed || hasHiddenComponent(*trimmed))
        return std::nullopt;
    // The walk runs without the lock, so that opens go on side by side.
    auto root = currentRoot();
    if (!root)
        return std::nullopt;
    auto opened = openBelow(root->get(), std::string(*trimmed));
    const int error = errno;
    root.reset();
    errno = error; // why the file could not be opened, whatever letting the folder go did
    return opened;
}

void FolderOpener::watchIdle() {
    watching_ = true;
    idle_->expires_at(lastUse_ + idleTime_);
    idle_->async_wait([weak = weak_from_this()](std::error_code error) {
        const auto self = weak.lock();
        if (!self || error)
            return;
        std::lock_guard guard(self->lock_);
        if (std::chrono::steady_clock::now() - self->lastUse_ >= self->idleTime_) {
            self->watching_ = false;
            self->rootFd_.reset();
        } else {
            self->watchIdle();
        }
    });
}

} // namespace tandrel
