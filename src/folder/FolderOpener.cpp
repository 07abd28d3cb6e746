#include "folder/FolderOpener.h"

#include "folder/BeneathWalk.h"
#include "folder/ClientPath.h"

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
std::optional<UniqueFd> openBelow(int root, const std::string& path) {
    open_how how{};
    how.flags = readFlags;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    if (const auto fd = ::syscall(SYS_openat2, root, path.c_str(), &how, sizeof how); fd >= 0)
        return UniqueFd(static_cast<int>(fd));
    return openBeneath(root, path, readFlags);
}

} // namespace

int FolderOpener::currentRoot() {
    if (rootFd_) {
        struct stat named {};
        if (::stat(root_.c_str(), &named) == 0 && named.st_dev == rootDevice_ &&
            named.st_ino == rootInode_)
            return rootFd_.get();
        rootFd_.reset();
    }
    rootFd_.reset(::open(root_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat opened {};
    if (!rootFd_ || ::fstat(rootFd_.get(), &opened) != 0) {
        rootFd_.reset();
        return -1;
    }
    rootDevice_ = opened.st_dev;
    rootInode_ = opened.st_ino;
    return rootFd_.get();
}

std::optional<UniqueFd> FolderOpener::open(std::string_view relativePath) {
    const auto trimmed = trimmedRelativePath(relativePath);
    if (!trimmed || hasHiddenComponent(*trimmed))
        return std::nullopt;
    if (idle_) {
        lastUse_ = std::chrono::steady_clock::now();
        if (!watching_)
            watchIdle();
    }
    std::optional<UniqueFd> opened;
    if (const int root = currentRoot(); root >= 0)
        opened = openBelow(root, std::string(*trimmed));
    if (!idle_)
        rootFd_.reset();
    return opened;
}

void FolderOpener::watchIdle() {
    watching_ = true;
    idle_->expires_at(lastUse_ + idleTime_);
    idle_->async_wait([weak = weak_from_this()](std::error_code error) {
        const auto self = weak.lock();
        if (!self || error)
            return;
        if (std::chrono::steady_clock::now() - self->lastUse_ >= self->idleTime_) {
            self->watching_ = false;
            self->rootFd_.reset();
        } else {
            self->watchIdle();
        }
    });
}

} // namespace tandrel
