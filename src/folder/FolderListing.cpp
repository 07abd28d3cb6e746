#include "folder/FolderListing.h"

#include "core/Utf8.h"
#include "folder/PathOrder.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <variant>

namespace tandrel {

namespace fs = std::filesystem;

std::string tooManyFilesReason(std::size_t count) {
    return "The shared folder holds too many files to list (" + std::to_string(count) +
           "). Share a smaller folder.";
}

std::string listingFailedReason(const ListingError& error) {
    return "The shared folder could not be listed (" + error.code.message() + "). Try again.";
}

std::string ListingError::description() const {
    return "Could not read " + entry.string() + ": " + code.message();
}

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Opens a directory without following a link in its last component; on failure errno tells why.
DirHandle openDirectory(int parentFd, const char* name) {
    int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* dir = ::fdopendir(fd); // owns fd from here on
    if (!dir) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return DirHandle(dir);
}

// A directory the walk may leave out: one it may not read, or one that went away or was replaced
// by something else since it was enumerated. Anything else, such as running out of descriptors
// or memory or a failing disk, would silently drop files from the listing, and a client that
// mirrors deletions would then delete them.
bool skippable(int error) {
    return error == EACCES || error == EPERM || error == ENOENT || error == ENOTDIR ||
           error == ELOOP;
}

// Seconds since the epoch, truncated toward zero: -1.9 s is -1, not -2.
std::int64_t wholeSeconds(const struct timespec& t) {
    auto seconds = static_cast<std::int64_t>(t.tv_sec);
    return (seconds < 0 && t.tv_nsec > 0) ? seconds + 1 : seconds;
}

bool isHidden(const char* name) {
    return name[0] == '.';
}

struct Node;
using Item = std::variant<SyncRemoteFile, std::unique_ptr<Node>>;

// One directory of the tree: its files and subdirectories in enumeration order. The tree keeps
// the walk order whichever thread read which directory.
struct Node {
    DirHandle dir;        // open until the directory has been read
    std::string relative; // "" for the root, else "a/b/"
    std::vector<Item> items;
};

// Reads a tree with a few threads, since the attribute reads dominate a listing and the kernel
// serves them in parallel. Each thread goes depth first from the directory it took, holding one
// open directory per level; a subdirectory it meets goes to the shared queue while only a few
// wait there, so the other threads always find work and the open directories stay few however
// wide the tree.
class TreeWalk {
  public:
    TreeWalk(const fs::path& rootPath, unsigned threads)
        : rootPath_(rootPath), queueLimit_(threads > 1 ? 4 * threads : 0), unstarted_(threads - 1) {
    }

    // Reads everything below `root`; the first attribute read that fails, if any.
    std::optional<ListingError> run(Node& root) {
        busy_ = 1;
        work(&root);
        for (auto& helper : helpers_) // no thread walks now, so none is being added
            helper.join();
        return error_;
    }

  private:
    void work(Node* node) {
        for (;;) {
            if (node)
                walk(*node);
            std::unique_lock guard(lock_);
            if (node)
                --busy_;
            ++idle_;
            wake_.wait(guard, [this] { return !queue_.empty() || busy_ == 0; });
            --idle_;
            if (queue_.empty()) {
                wake_.notify_all();
                return;
            }
            node = queue_.back();
            queue_.pop_back();
            ++busy_;
        }
    }

    void walk(Node& start) {
        std::vector<Node*> stack{&start};
        while (!stack.empty() && !failed_.load(std::memory_order_relaxed)) {
            Node& node = *stack.back();
            errno = 0;
            const dirent* entry = ::readdir(node.dir.get());
            if (!entry) {
                if (errno != 0) {
                    fail({std::error_code(errno, std::generic_category()),
                          rootPath_ / node.relative});
                    return;
                }
                node.dir.reset();
                stack.pop_back();
                continue;
            }
            const char* name = entry->d_name;
            if (isHidden(name))
                continue;
            const int parentFd = ::dirfd(node.dir.get());
            struct stat st {};
            if (::fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                // Gone since the directory was read (a download folder, a camera import): the
                // listing shows the folder as it is now, without it.
                if (errno == ENOENT || errno == ENOTDIR)
                    continue;
                fail({std::error_code(errno, std::generic_category()),
                      rootPath_ / (node.relative + name)});
                return;
            }
            if (S_ISDIR(st.st_mode)) {
                auto dir = openDirectory(parentFd, name);
                if (!dir) {
                    if (skippable(errno))
                        continue;
                    fail({std::error_code(errno, std::generic_category()),
                          rootPath_ / (node.relative + name)});
                    return;
                }
                auto child =
                    std::make_unique<Node>(Node{std::move(dir), node.relative + name + '/', {}});
                Node* raw = child.get();
                node.items.emplace_back(std::move(child));
                if (!share(raw))
                    stack.push_back(raw);
                continue;
            }
            if (!S_ISREG(st.st_mode))
                continue;
            std::string path = node.relative + name;
            // JSON carries text only: a name that is not UTF-8 cannot reach a client.
            if (!isValidUtf8(path))
                continue;
            node.items.emplace_back(SyncRemoteFile{std::move(path), name,
                                                   static_cast<std::int64_t>(st.st_size),
                                                   wholeSeconds(st.st_mtim)});
        }
    }

    // Queues `node` for another thread while the queue is short, and starts a helper thread
    // when no waiting one will take it.
    bool share(Node* node) {
        std::lock_guard guard(lock_);
        if (queue_.size() >= queueLimit_)
            return false;
        queue_.push_back(node);
        if (unstarted_ > 0 && queue_.size() > idle_) {
            try {
                helpers_.emplace_back([this] { work(nullptr); });
                --unstarted_;
            } catch (const std::system_error&) {
                unstarted_ = 0; // out of threads: those running take the queue
            }
        }
        wake_.notify_one();
        return true;
    }

    void fail(ListingError error) {
        std::lock_guard guard(lock_);
        if (!error_)
            error_ = std::move(error);
        failed_ = true;
    }

    const fs::path& rootPath_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::vector<Node*> queue_;
    const std::size_t queueLimit_;
    unsigned idle_ = 0;      // threads waiting for work
    unsigned busy_ = 0;      // threads walking, or started with work
    unsigned unstarted_ = 0; // helper threads not started yet
    std::vector<std::thread> helpers_;
    std::atomic<bool> failed_{false};
    std::optional<ListingError> error_;
};

// The files of the tree in walk order. Each directory is freed once read out, so tearing down
// a deep tree needs no recursion.
std::vector<SyncRemoteFile> flatten(std::unique_ptr<Node> root) {
    std::vector<SyncRemoteFile> files;
    std::vector<std::pair<std::unique_ptr<Node>, std::size_t>> stack;
    stack.emplace_back(std::move(root), 0);
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next == node->items.size()) {
            stack.pop_back();
            continue;
        }
        Item& item = node->items[next++];
        if (auto* file = std::get_if<SyncRemoteFile>(&item))
            files.push_back(std::move(*file));
        else
            stack.emplace_back(std::move(std::get<std::unique_ptr<Node>>(item)), 0);
    }
    return files;
}

unsigned walkThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

// A root that is missing or unreadable lists as empty; one that could not be opened for lack of
// resources fails, since an empty list would read as "every file is gone".
ListingResult rootProblem(int error, const fs::path& root) {
    if (skippable(error))
        return std::vector<SyncRemoteFile>{};
    return ListingError{std::error_code(error, std::generic_category()), root};
}

} // namespace

ListingResult listFolder(const fs::path& root) {
    std::error_code ec;
    const fs::path rootPath = fs::canonical(root, ec);
    if (ec)
        return rootProblem(ec.value(), root);
    auto dir = openDirectory(AT_FDCWD, rootPath.c_str());
    if (!dir)
        return rootProblem(errno, rootPath);

    // The walk starts at the resolved root and never follows a link, so every path it builds is
    // already free of links and inside the root.
    auto tree = std::make_unique<Node>(Node{std::move(dir), {}, {}});
    auto error = TreeWalk(rootPath, walkThreads()).run(*tree);
    auto files = flatten(std::move(tree));
    if (error)
        return std::move(*error);
    sortByNfcPath(files);
    return files;
}

} // namespace tandrel
