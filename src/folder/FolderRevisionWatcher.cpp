#include "folder/FolderRevisionWatcher.h"

#include "core/ThreadName.h"

#include <asio/posix/stream_descriptor.hpp>
#include <asio/post.hpp>

#include <cerrno>
#include <cstring>
#include <future>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tandrel {

namespace {
// What counts as a change, as with the platform's stream. Opening, reading and closing never do,
// so serving files never moves the revision.
constexpr std::uint32_t changeMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM |
                                     IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t watchMask = changeMask | IN_ONLYDIR | IN_EXCL_UNLINK;
// On the folder's parent: the folder's own name appearing or going away there.
constexpr std::uint32_t parentMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR | IN_EXCL_UNLINK;
constexpr std::size_t readBufferSize = 64 * 1024;

bool isInside(const std::filesystem::path& candidate, const std::filesystem::path& top) {
    const auto& text = candidate.native();
    const auto& prefix = top.native();
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0 &&
           (text.size() == prefix.size() || text[prefix.size()] == '/');
}
} // namespace

// One inotify instance and what it watches.
struct FolderRevisionWatcher::Stream {
    explicit Stream(asio::io_context& io) : descriptor(io), window(io) {}

    // Watches `top` and every directory below it, hidden ones included. Links are not followed,
    // except `top` itself when `followTop` is set. False when the kernel's watch limit stopped it.
    bool watchTree(const std::filesystem::path& top, bool followTop) {
        std::vector<std::filesystem::path> pending{top};
        bool first = true;
        while (!pending.empty()) {
            std::filesystem::path directory = std::move(pending.back());
            pending.pop_back();
            const std::uint32_t flags = first && followTop ? watchMask : watchMask | IN_DONT_FOLLOW;
            first = false;
            // Watch before listing: a folder made in between is then reported and watched.
            const int wd = inotify_add_watch(descriptor.native_handle(), directory.c_str(), flags);
            if (wd < 0) {
                if (errno == ENOSPC)
                    return false;
                continue; // gone again, or not readable
            }
            std::error_code error;
            std::filesystem::directory_iterator it(
                directory, std::filesystem::directory_options::skip_permission_denied, error);
            for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
                std::error_code typeError;
                if (it->is_directory(typeError) && !it->is_symlink(typeError))
                    pending.push_back(it->path());
            }
            directories.insert_or_assign(wd, std::move(directory));
        }
        return true;
    }

    // Watches the folder at `top`, following a link there, and notes which folder it is, so
    // that another folder put in its place is noticed. The parent is watched for the folder's
    // name coming and going; false when the watch limit stopped it.
    bool watchTop(const std::filesystem::path& folder) {
        top = folder;
        const auto parent = top.parent_path();
        if (parentWd < 0 && !parent.empty() && parent != top)
            parentWd = inotify_add_watch(descriptor.native_handle(), parent.c_str(), parentMask);
        topIdentity = identityOf(top);
        return watchTree(top, true);
    }

    // When the path now names another folder than the one watched (a folder renamed over it,
    // or removed and made again), drops the old tree and watches the new one. True when the
    // folder was replaced or is gone.
    bool followReplacement(bool* limitReached) {
        const auto now = identityOf(top);
        if (now && now == topIdentity)
            return false;
        unwatchTree(top);
        for (const auto& [wd, path] : directories)
            inotify_rm_watch(descriptor.native_handle(), wd);
        directories.clear();
        topIdentity.reset();
        if (now && !watchTop(top))
            *limitReached = true;
        return true;
    }

    static std::optional<std::pair<dev_t, ino_t>> identityOf(const std::filesystem::path& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return std::nullopt;
        return std::pair{st.st_dev, st.st_ino};
    }

    // Forgets `top` and everything below it: a folder moved out of the tree.
    void unwatchTree(const std::filesystem::path& top) {
        for (auto it = directories.begin(); it != directories.end();) {
            if (isInside(it->second, top)) {
                inotify_rm_watch(descriptor.native_handle(), it->first);
                it = directories.erase(it);
            } else {
                ++it;
            }
        }
    }

    asio::posix::stream_descriptor descriptor;                  // owns the inotify descriptor
    std::unordered_map<int, std::filesystem::path> directories; // by watch descriptor
    std::filesystem::path top;                                  // the shared folder's path
    std::optional<std::pair<dev_t, ino_t>> topIdentity;         // the folder watched there
    int parentWd = -1;
    // The stream latency: events after a delivery are gathered until it ends.
    asio::steady_timer window;
    bool windowOpen = false;
    bool gathered = false;
    bool limitLogged = false;
    bool overflowLogged = false;
    std::vector<char> buffer = std::vector<char>(readBufferSize);
};

std::shared_ptr<FolderRevisionWatcher> FolderRevisionWatcher::create(LogSink onLog) {
    return std::shared_ptr<FolderRevisionWatcher>(new FolderRevisionWatcher(std::move(onLog)));
}

FolderRevisionWatcher::FolderRevisionWatcher(LogSink onLog)
    : onLog_(std::move(onLog)), queue_(std::make_shared<asio::io_context>(1)),
      keepRunning_(queue_->get_executor()), debounceWork_(*queue_) {
    thread_ = std::thread([queue = queue_] {
        nameThisThread("watch");
        queue->run();
    });
}

FolderRevisionWatcher::~FolderRevisionWatcher() {
    stop();
    keepRunning_.reset();
    queue_->stop();
    // The last owner may be a handler on the queue itself; the thread then ends on its own.
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

template <class Work> auto FolderRevisionWatcher::onQueue(Work work) {
    if (queue_->get_executor().running_in_this_thread())
        return work();
    std::packaged_task<decltype(work())()> task(std::move(work));
    auto result = task.get_future();
    asio::post(*queue_, [&task] { task(); });
    return result.get();
}

void FolderRevisionWatcher::setOnRevisionChange(std::function<void(std::uint64_t)> onChange) {
    std::lock_guard guard(lock_);
    onRevisionChange_ = std::move(onChange);
}

std::uint64_t FolderRevisionWatcher::revision() const {
    std::lock_guard guard(lock_);
    return revisionValue_;
}

void FolderRevisionWatcher::start(const std::filesystem::path& folder) {
    stop();
    if (!onQueue([this, &folder] { return openStream(folder); }))
        return;
    std::function<void(std::uint64_t)> report;
    {
        std::lock_guard guard(lock_);
        revisionValue_ = 1;
        report = onRevisionChange_;
    }
    if (report)
        report(1);
}

void FolderRevisionWatcher::stop() {
    onQueue([this] {
        ++bumpGeneration_;
        debounceWork_.cancel();
        closeStream();
    });
}

void FolderRevisionWatcher::deliver() {
    asio::post(*queue_, [weak = weak_from_this()] {
        auto self = weak.lock();
        if (self && self->stream_)
            self->scheduleBump();
    });
}

bool FolderRevisionWatcher::openStream(const std::filesystem::path& folder) {
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0)
        return false;
    auto stream = std::make_unique<Stream>(*queue_);
    std::error_code error;
    stream->descriptor.assign(fd, error); // the descriptor now owns fd
    if (error) {
        ::close(fd);
        return false;
    }
    limitReached_ = false;
    const bool complete = stream->watchTop(folder);
    if (stream->directories.empty())
        return false;
    stream_ = std::move(stream);
    const std::uint64_t generation = ++streamGeneration_;
    if (!complete)
        noteWatchLimit();
    readEvents(generation);
    return true;
}

void FolderRevisionWatcher::closeStream() {
    stream_.reset();
}

void FolderRevisionWatcher::noteWatchLimit() {
    limitReached_ = true;
    if (stream_->limitLogged)
        return;
    stream_->limitLogged = true;
    writeLog(onLog_, "Folder watcher: the inotify watch limit is reached "
                     "(fs.inotify.max_user_watches); folders beyond it are not watched");
}

void FolderRevisionWatcher::readEvents(std::uint64_t generation) {
    stream_->descriptor.async_wait(
        asio::posix::stream_descriptor::wait_read,
        [weak = weak_from_this(), generation](const std::error_code& error) {
            auto self = weak.lock();
            if (!self || error || !self->stream_ || self->streamGeneration_ != generation)
                return;
            if (self->drainEvents())
                self->streamChanged();
            self->readEvents(generation);
        });
}

bool FolderRevisionWatcher::drainEvents() {
    Stream& stream = *stream_;
    bool changed = false;
    for (;;) {
        const ssize_t count =
            ::read(stream.descriptor.native_handle(), stream.buffer.data(), stream.buffer.size());
        if (count <= 0)
            return changed; // EAGAIN: drained
        const char* at = stream.buffer.data();
        const char* const end = at + count;
        while (end - at >= static_cast<std::ptrdiff_t>(sizeof(inotify_event))) {
            inotify_event event;
            std::memcpy(&event, at, sizeof event);
            const char* name = at + sizeof event;
            if (static_cast<std::size_t>(end - name) < event.len)
                break;
            at = name + event.len;
            changed = handleEvent(event, event.len > 0 ? name : "") || changed;
        }
    }
}

bool FolderRevisionWatcher::handleEvent(const inotify_event& event, const char* name) {
    Stream& stream = *stream_;
    if (event.mask & IN_Q_OVERFLOW) {
        // Events were lost: something changed, though nobody knows what.
        if (!stream.overflowLogged) {
            stream.overflowLogged = true;
            writeLog(onLog_, "Folder watcher: the inotify event queue overflowed; "
                             "counted as a change");
        }
        return true;
    }
    if (event.wd == stream.parentWd) {
        // Only the folder's own name matters here; the rest of the parent is not shared.
        if (event.mask & IN_IGNORED)
            stream.parentWd = -1;
        else if (stream.top.filename() == name)
            return replaceTop();
        return false;
    }
    const auto found = stream.directories.find(event.wd);
    if (found == stream.directories.end())
        return false; // a folder already moved out of the tree
    if (event.mask & IN_IGNORED) {
        stream.directories.erase(found);
        return false;
    }
    if ((event.mask & (IN_DELETE_SELF | IN_MOVE_SELF)) && found->second == stream.top) {
        // The folder watched has left its path. Whatever stands there now is watched afresh,
        // even a new folder that was given the old one's inode number.
        stream.topIdentity.reset();
        return replaceTop() || (event.mask & changeMask) != 0;
    }
    if ((event.mask & IN_ISDIR) && *name != '\0') {
        const std::filesystem::path child = found->second / name;
        if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
            if (!stream.watchTree(child, false))
                noteWatchLimit();
        } else if (event.mask & IN_MOVED_FROM) {
            stream.unwatchTree(child);
        }
    }
    return (event.mask & changeMask) != 0;
}

bool FolderRevisionWatcher::replaceTop() {
    bool limitReached = false;
    const bool replaced = stream_->followReplacement(&limitReached);
    if (limitReached)
        noteWatchLimit();
    return replaced;
}

void FolderRevisionWatcher::streamChanged() {
    if (stream_->windowOpen) {
        stream_->gathered = true;
        return;
    }
    scheduleBump();
    openWindow();
}

void FolderRevisionWatcher::openWindow() {
    stream_->windowOpen = true;
    stream_->window.expires_after(streamLatency);
    stream_->window.async_wait(
        [weak = weak_from_this(), generation = streamGeneration_](const std::error_code& error) {
            auto self = weak.lock();
            if (!self || error || !self->stream_ || self->streamGeneration_ != generation)
                return;
            Stream& stream = *self->stream_;
            if (!stream.gathered) {
                stream.windowOpen = false;
                return;
            }
            stream.gathered = false;
            self->scheduleBump();
            self->openWindow();
        });
}

void FolderRevisionWatcher::scheduleBump() {
    const std::uint64_t generation = ++bumpGeneration_;
    debounceWork_.expires_after(quietPeriod);
    debounceWork_.async_wait([weak = weak_from_this(), generation](const std::error_code& error) {
        auto self = weak.lock();
        if (self && !error && self->bumpGeneration_ == generation)
            self->bump();
    });
}

void FolderRevisionWatcher::bump() {
    std::uint64_t now;
    std::function<void(std::uint64_t)> report;
    {
        std::lock_guard guard(lock_);
        now = ++revisionValue_; // wraps from the largest value to 0
        report = onRevisionChange_;
    }
    if (report)
        report(now);
}

} // namespace tandrel
