#include "folder/FolderListing.h"

#include "folder/PathOrder.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel {

namespace fs = std::filesystem;

std::string ListingError::description() const {
    return "Could not read " + entry.string() + ": " + code.message();
}

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Opens a directory without following a link in its last component; nothing when it cannot be
// opened (the walk then goes on without it).
DirHandle openDirectory(int parentFd, const char* name) {
    int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* dir = ::fdopendir(fd); // owns fd from here on
    if (!dir)
        ::close(fd);
    return DirHandle(dir);
}

// Seconds since the epoch, truncated toward zero: -1.9 s is -1, not -2.
std::int64_t wholeSeconds(const struct timespec& t) {
    auto seconds = static_cast<std::int64_t>(t.tv_sec);
    return (seconds < 0 && t.tv_nsec > 0) ? seconds + 1 : seconds;
}

bool isHidden(const char* name) {
    return name[0] == '.';
}

// Where a path counts as inside the root: the root followed by "/", compared as whole text.
std::string insidePrefix(const fs::path& rootPath) {
    const auto& text = rootPath.native();
    return text.ends_with('/') ? text : text + '/';
}

struct Frame {
    DirHandle dir;
    std::string relative; // "" for the root, else "a/b/"
};

} // namespace

ListingResult listFolder(const fs::path& root) {
    std::error_code ec;
    const fs::path rootPath = fs::canonical(root, ec);
    if (ec)
        return std::vector<SyncRemoteFile>{};

    std::vector<SyncRemoteFile> files;
    std::vector<Frame> stack;
    if (auto dir = openDirectory(AT_FDCWD, rootPath.c_str()))
        stack.push_back({std::move(dir), {}});

    // Depth first in enumeration order: a directory is entered as soon as it is met. The walk
    // starts at the resolved root and never follows a link, so every path it builds is already
    // free of links and inside the root.
    while (!stack.empty()) {
        Frame& frame = stack.back();
        errno = 0;
        const dirent* entry = ::readdir(frame.dir.get());
        if (!entry) {
            stack.pop_back();
            continue;
        }
        const char* name = entry->d_name;
        if (isHidden(name))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(frame.dir.get()), name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return ListingError{std::error_code(errno, std::generic_category()),
                                rootPath / (frame.relative + name)};
        if (S_ISDIR(st.st_mode)) {
            if (auto child = openDirectory(::dirfd(frame.dir.get()), name)) {
                std::string relative = frame.relative + name + '/';
                stack.push_back({std::move(child), std::move(relative)}); // invalidates frame
            }
            continue;
        }
        if (!S_ISREG(st.st_mode))
            continue;
        std::string path = frame.relative + name;
        // JSON carries text only: a name that is not UTF-8 cannot reach a client.
        if (!isValidUtf8(path))
            continue;
        files.push_back({std::move(path), name, static_cast<std::int64_t>(st.st_size),
                         wholeSeconds(st.st_mtim)});
    }

    sortByNfcPath(files);
    return files;
}

std::optional<fs::path> resolveFile(const fs::path& root, std::string_view relativePath) {
    std::error_code ec;
    const fs::path rootPath = fs::weakly_canonical(root, ec);
    if (ec)
        return std::nullopt;

    const auto first = relativePath.find_first_not_of('/');
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto last = relativePath.find_last_not_of('/');
    const std::string_view trimmed = relativePath.substr(first, last - first + 1);
    if (trimmed.find('\0') != std::string_view::npos)
        return std::nullopt;

    // Every existing link is followed; the missing tail stays lexically normal, so a ".." in it
    // cannot climb past the root unnoticed.
    const fs::path candidate = fs::weakly_canonical(rootPath / fs::path(trimmed), ec);
    if (ec)
        return std::nullopt;
    const fs::path normal = candidate.lexically_normal();
    if (normal != rootPath && !normal.native().starts_with(insidePrefix(rootPath)))
        return std::nullopt;

    // Only regular files: a pipe or device inside the folder would block or leak on open.
    struct stat st {};
    if (::stat(normal.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return normal;
}

} // namespace tandrel
