#include "folder/FolderOpener.h"

#include "folder/FolderListing.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace tandrel {

namespace {
constexpr int readFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
} // namespace

int FolderOpener::currentRoot() {
    struct stat named {};
    if (::stat(root_.c_str(), &named) != 0 || !S_ISDIR(named.st_mode)) {
        rootFd_.reset();
        return -1;
    }
    if (rootFd_ && named.st_dev == rootDevice_ && named.st_ino == rootInode_)
        return rootFd_.get();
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
    if (!trimmed)
        return std::nullopt;
    // Fast path: the kernel resolves the path below the open root in one step and refuses
    // anything that would leave it even for a moment. What it refuses or cannot find (a link
    // out of the root and back, an absolute link, a ".." after a missing component, a kernel
    // without openat2) takes the full resolution, so the answer is always resolveFile's.
    if (const int root = currentRoot(); root >= 0) {
        const std::string path(*trimmed);
        open_how how{};
        how.flags = readFlags;
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        const auto fd = ::syscall(SYS_openat2, root, path.c_str(), &how, sizeof how);
        if (fd >= 0)
            return UniqueFd(static_cast<int>(fd));
    }
    const auto resolved = resolveFile(root_, *trimmed);
    if (!resolved)
        return std::nullopt;
    return UniqueFd(::open(resolved->c_str(), readFlags | O_NOFOLLOW));
}

} // namespace tandrel
