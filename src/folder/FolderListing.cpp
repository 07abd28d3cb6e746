#include "folder/FolderListing.h"

#include "core/Utf8.h"
#include "folder/PathOrder.h"
#include "folder/RemoteFileJson.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

// A file as the walk keeps it: its name lives in its directory's arena.
struct FileRecord {
    std::int64_t size = 0;
    std::int64_t mtime = 0;
    std::uint32_t nameOffset = 0;
    std::uint16_t nameLength = 0; // a name has at most NAME_MAX bytes
};

// One directory: its files and subdirectories, each in enumeration order. A tree of them keeps
// the walk order whichever thread read which directory.
struct Node {
    DirHandle dir; // open until the directory has been read
    Node* parent = nullptr;
    std::string name;         // "" for the root
    std::size_t pathText = 0; // JSON text bytes of the path below the root, "a/b/"
    bool utf8 = true;         // the path below the root is UTF-8
    std::string names;        // the files' names, one after another
    std::vector<FileRecord> files;
    std::vector<std::unique_ptr<Node>> dirs;

    std::string_view fileName(const FileRecord& file) const {
        return std::string_view(names).substr(file.nameOffset, file.nameLength);
    }
    fs::path relative() const { return parent ? parent->relative() / name : fs::path(); }
};

} // namespace

struct WalkedFolder::Tree {
    std::unique_ptr<Node> root;
    ~Tree() {
        // Freed level by level, so tearing down a deep tree needs no recursion.
        std::vector<std::unique_ptr<Node>> pending;
        pending.push_back(std::move(root));
        while (!pending.empty()) {
            auto node = std::move(pending.back());
            pending.pop_back();
            if (node)
                for (auto& dir : node->dirs)
                    pending.push_back(std::move(dir));
        }
    }
};

namespace {

// Reads a tree with a few threads, since the attribute reads dominate a listing and the kernel
// serves them in parallel. Each thread goes depth first from the directory it took, holding one
// open directory per level; a subdirectory it meets goes to the shared queue while only a few
// wait there, so the other threads always find work and the open directories stay few however
// wide the tree. The JSON the files will take is counted as they are met: once it passes the
// limit, nothing more is kept and only the file types the directories give are looked at.
class TreeWalk {
  public:
    TreeWalk(const fs::path& rootPath, unsigned threads, std::size_t jsonLimit)
        : rootPath_(rootPath), queueLimit_(threads > 1 ? 4 * threads : 0), unstarted_(threads - 1),
          jsonLimit_(jsonLimit), overLimit_(emptyArray > jsonLimit) {}

    // Reads everything below `root`; the first failure, if any.
    std::optional<ListingError> run(Node& root) {
        busy_ = 1;
        work(&root);
        for (auto& helper : helpers_) // no thread walks now, so none is being added
            helper.join();
        return error_;
    }

    std::size_t count() const { return count_; }
    // The JSON array's length, once the walk is over.
    std::size_t jsonBytes() const { return count_ ? entryBytes_ + 1 : emptyArray; }
    bool overLimit() const { return overLimit_ || jsonBytes() > jsonLimit_; }

  private:
    static constexpr std::size_t emptyArray = 2; // "[]"

    // What one thread has counted and not yet added to the totals.
    struct Tally {
        std::size_t count = 0;
        std::size_t bytes = 0;
    };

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
        Tally tally;
        std::vector<Node*> stack{&start};
        while (!stack.empty() && !failed_.load(std::memory_order_relaxed)) {
            Node& node = *stack.back();
            errno = 0;
            const dirent* entry = ::readdir(node.dir.get());
            if (!entry) {
                if (errno != 0) {
                    fail({std::error_code(errno, std::generic_category()),
                          rootPath_ / node.relative()});
                    break;
                }
                node.dir.reset();
                if (node.files.capacity() > node.files.size() + node.files.size() / 8)
                    node.files.shrink_to_fit();
                node.names.shrink_to_fit();
                stack.pop_back();
                add(tally);
                continue;
            }
            const char* name = entry->d_name;
            if (isHidden(name))
                continue;
            const int parentFd = ::dirfd(node.dir.get());
            const bool counting = overLimit_.load(std::memory_order_relaxed);
            struct stat st {};
            unsigned char type = entry->d_type;
            if (!counting || type == DT_UNKNOWN) {
                if (::fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                    // Gone since the directory was read (a download folder, a camera import):
                    // the listing shows the folder as it is now, without it.
                    if (errno == ENOENT || errno == ENOTDIR)
                        continue;
                    fail({std::error_code(errno, std::generic_category()),
                          rootPath_ / node.relative() / name});
                    break;
                }
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            if (type == DT_DIR) {
                auto dir = openDirectory(parentFd, name);
                if (!dir) {
                    if (skippable(errno))
                        continue;
                    fail({std::error_code(errno, std::generic_category()),
                          rootPath_ / node.relative() / name});
                    break;
                }
                auto child = std::make_unique<Node>();
                child->dir = std::move(dir);
                child->parent = &node;
                child->name = name;
                child->utf8 = node.utf8 && isValidUtf8(child->name);
                child->pathText = child->utf8 ? node.pathText + jsonTextLength(child->name) + 1 : 0;
                Node* raw = child.get();
                node.dirs.push_back(std::move(child));
                if (!share(raw))
                    stack.push_back(raw);
                continue;
            }
            if (type != DT_REG)
                continue;
            const std::string_view nameView(name);
            // JSON carries text only: a name that is not UTF-8 cannot reach a client.
            if (!node.utf8 || !isValidUtf8(nameView))
                continue;
            ++tally.count;
            if (counting)
                continue;
            const std::int64_t size = st.st_size;
            const std::int64_t mtime = wholeSeconds(st.st_mtim);
            const std::size_t nameText = jsonTextLength(nameView);
            tally.bytes +=
                remoteFileJsonLength(node.pathText + nameText, nameText, size, mtime) + 1;
            node.files.push_back({size, mtime, static_cast<std::uint32_t>(node.names.size()),
                                  static_cast<std::uint16_t>(nameView.size())});
            node.names += nameView;
            if (tally.bytes >= tallyBytes)
                add(tally);
        }
        add(tally);
    }

    // Adds a thread's tally to the totals, a few kilobytes at a time so that the threads seldom
    // meet on them.
    static constexpr std::size_t tallyBytes = 64 << 10;
    void add(Tally& tally) {
        count_.fetch_add(tally.count, std::memory_order_relaxed);
        const std::size_t bytes =
            entryBytes_.fetch_add(tally.bytes, std::memory_order_relaxed) + tally.bytes;
        // The comma the last entry does not have makes up for the closing bracket.
        if (bytes + 1 > jsonLimit_)
            overLimit_.store(true, std::memory_order_relaxed);
        tally = {};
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
    const std::size_t jsonLimit_;
    std::atomic<std::size_t> count_{0};
    std::atomic<std::size_t> entryBytes_{0}; // each entry with its comma
    std::atomic<bool> overLimit_;
};

unsigned walkThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

// A root that is missing or unreadable lists as empty; one that could not be opened for lack of
// resources fails, since an empty list would read as "every file is gone".
WalkResult rootProblem(int error, const fs::path& root) {
    if (skippable(error))
        return WalkedFolder(nullptr, 0, 2);
    return ListingError{std::error_code(error, std::generic_category()), root};
}

// An entry of a directory being put in order: a file, or a directory standing for every path
// below it; `part` tells which of the directories merged into one it comes from.
struct Entry {
    std::string_view key; // the NFC form of the name
    std::uint32_t part = 0;
    std::uint32_t index = 0;
    bool isDirectory = false;
};

// One directory being handed out, or several whose names have one NFC form, whose entries then
// mix as their paths do. Each part keeps its own path, as its files are listed under it.
struct Frame {
    std::vector<std::unique_ptr<Node>> parts; // in walk order
    std::vector<std::string> prefixes;        // each part's path below the root, "a/b/"
    std::deque<std::string> nfcNames;         // keys of the names that are not ASCII
    std::vector<Entry> order;
    std::size_t next = 0;
};

std::unique_ptr<Frame> frameOf(std::vector<std::unique_ptr<Node>> parts,
                               std::vector<std::string> prefixes) {
    auto made = std::make_unique<Frame>(Frame{std::move(parts), std::move(prefixes), {}, {}, 0});
    Frame& frame = *made;
    std::size_t entries = 0;
    for (const auto& part : frame.parts)
        entries += part->files.size() + part->dirs.size();
    frame.order.reserve(entries);
    auto keyOf = [&](std::string_view name) -> std::string_view {
        if (isAscii(name))
            return name;
        return frame.nfcNames.emplace_back(nfcName(name));
    };
    for (std::uint32_t p = 0; p < frame.parts.size(); ++p) {
        const Node& node = *frame.parts[p];
        for (std::uint32_t i = 0; i < node.files.size(); ++i)
            frame.order.push_back({keyOf(node.fileName(node.files[i])), p, i, false});
        for (std::uint32_t i = 0; i < node.dirs.size(); ++i)
            frame.order.push_back({keyOf(node.dirs[i]->name), p, i, true});
    }
    // Stable: entries whose paths compare equal keep the walk order.
    std::stable_sort(frame.order.begin(), frame.order.end(), [](const Entry& a, const Entry& b) {
        return entrySortsBefore(a.key, a.isDirectory, b.key, b.isDirectory);
    });
    return made;
}

} // namespace

WalkedFolder::WalkedFolder(std::unique_ptr<Tree> tree, std::size_t count, std::size_t jsonBytes)
    : tree_(std::move(tree)), count_(count), jsonBytes_(jsonBytes) {}
WalkedFolder::WalkedFolder(WalkedFolder&&) noexcept = default;
WalkedFolder& WalkedFolder::operator=(WalkedFolder&&) noexcept = default;
WalkedFolder::~WalkedFolder() = default;

void WalkedFolder::drain(const std::function<void(const ListedFile&)>& visit) {
    if (!tree_)
        return;
    std::vector<std::unique_ptr<Node>> rootPart;
    rootPart.push_back(std::move(tree_->root));
    tree_.reset();
    std::vector<std::unique_ptr<Frame>> stack;
    stack.push_back(frameOf(std::move(rootPart), {std::string()}));
    std::string path;
    while (!stack.empty()) {
        Frame& frame = *stack.back();
        if (frame.next == frame.order.size()) {
            stack.pop_back(); // the directory's files are out: its memory goes
            continue;
        }
        const Entry entry = frame.order[frame.next++];
        const Node& node = *frame.parts[entry.part];
        if (!entry.isDirectory) {
            const FileRecord& file = node.files[entry.index];
            const std::string_view name = node.fileName(file);
            path.assign(frame.prefixes[entry.part]).append(name);
            visit({path, name, file.size, file.mtime});
            continue;
        }
        // The directories that follow with the same key are merged with this one.
        std::vector<std::unique_ptr<Node>> parts;
        std::vector<std::string> prefixes;
        for (Entry same = entry;;) {
            auto& dir = frame.parts[same.part]->dirs[same.index];
            prefixes.push_back(frame.prefixes[same.part] + dir->name + '/');
            parts.push_back(std::move(dir));
            if (frame.next == frame.order.size() || !frame.order[frame.next].isDirectory ||
                frame.order[frame.next].key != entry.key)
                break;
            same = frame.order[frame.next++];
        }
        stack.push_back(frameOf(std::move(parts), std::move(prefixes)));
    }
}

WalkResult walkFolder(const fs::path& root, std::size_t jsonLimit) {
    std::error_code ec;
    const fs::path rootPath = fs::canonical(root, ec);
    if (ec)
        return rootProblem(ec.value(), root);
    auto dir = openDirectory(AT_FDCWD, rootPath.c_str());
    if (!dir)
        return rootProblem(errno, rootPath);

    // The walk starts at the resolved root and never follows a link, so every path it builds is
    // already free of links and inside the root.
    auto tree = std::make_unique<WalkedFolder::Tree>();
    tree->root = std::make_unique<Node>();
    tree->root->dir = std::move(dir);
    TreeWalk walk(rootPath, walkThreads(), jsonLimit);
    if (auto error = walk.run(*tree->root))
        return std::move(*error);
    if (walk.overLimit())
        return TooManyFiles{walk.count()};
    return WalkedFolder(std::move(tree), walk.count(), walk.jsonBytes());
}

ListingResult listFolder(const fs::path& root) {
    auto walked = walkFolder(root, std::numeric_limits<std::size_t>::max());
    if (auto* error = std::get_if<ListingError>(&walked))
        return std::move(*error);
    std::vector<SyncRemoteFile> files;
    if (auto* folder = std::get_if<WalkedFolder>(&walked)) {
        files.reserve(folder->count());
        folder->drain([&](const ListedFile& file) {
            files.push_back(
                {std::string(file.path), std::string(file.name), file.size, file.mtime});
        });
    }
    return files;
}

} // namespace tandrel
