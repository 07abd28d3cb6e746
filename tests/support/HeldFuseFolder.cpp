/*
 * Mounts a small read-only style folder through FUSE and answers the kernel's requests itself, so
 * that a test can hold the answers back, shorten a file or make its reads fail. A thread runs
 * serve(), which reads one request at a time and either parks it in held_ or passes it to
 * answer(), which sends the result through reply(). release() answers the parked requests on the
 * caller's thread. lock_ guards the holding state, the parked requests and the files' contents and
 * failure flags; the list of files and their names do not change after construction.
 */
#include "support/HeldFuseFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel::test {

namespace {

constexpr std::uint64_t rootNode = FUSE_ROOT_ID;
// Reads from the device need room for the largest request the kernel may send.
constexpr std::size_t requestRoom = 1 << 20;

fuse_attr attributes(std::uint64_t node, bool directory, std::size_t size) {
    fuse_attr attr{};
    attr.ino = node;
    attr.size = size;
    // Counted in units of 512 bytes and rounded up: 1000 bytes give (1000 + 511) / 512 = 2.
    attr.blocks = (size + 511) / 512;
    attr.mtime = attr.ctime = attr.atime = 1700000000;
    attr.mode = directory ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    attr.nlink = directory ? 2 : 1;
    attr.blksize = 4096;
    return attr;
}

} // namespace

// On failure, failure_ holds the reason and no thread is started, which also tells the destructor
// that there is nothing to unmount.
HeldFuseFolder::HeldFuseFolder(std::filesystem::path mountPoint,
                               std::map<std::string, std::string> files)
    : mountPoint_(std::move(mountPoint)) {
    // The map is sorted by name, so the position of a file, and with it its node number, follows
    // the order of the names.
    for (auto& [name, contents] : files)
        files_.push_back({name, std::move(contents)});
    std::error_code ignored;
    std::filesystem::create_directories(mountPoint_, ignored);
    device_.reset(::open("/dev/fuse", O_RDWR | O_CLOEXEC));
    stop_.reset(::eventfd(0, EFD_CLOEXEC));
    if (!device_ || !stop_) {
        failure_ = std::string("no /dev/fuse: ") + std::strerror(errno);
        return;
    }
    // The kernel reads rootmode as octal: 40000 is the type bit of a directory.
    const auto options = "fd=" + std::to_string(device_.get()) +
                         ",rootmode=40000,user_id=" + std::to_string(::getuid()) +
                         ",group_id=" + std::to_string(::getgid());
    if (::mount("tandrel-test", mountPoint_.c_str(), "fuse", MS_NOSUID | MS_NODEV,
                options.c_str()) != 0) {
        failure_ = std::string("cannot mount FUSE: ") + std::strerror(errno);
        return;
    }
    thread_ = std::thread([this] { serve(); });
}

HeldFuseFolder::~HeldFuseFolder() {
    // Parked requests are answered first, so no process stays blocked on them once the thread is
    // gone.
    release();
    if (thread_.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stop_.get(), &one, sizeof one);
        // The write to the eventfd wakes the poll in serve(), so the join does not wait for
        // another request. MNT_DETACH then takes the mount away even if a file on it is still
        // open.
        thread_.join();
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
    }
}

void HeldFuseFolder::hold(const std::string& spared) {
    std::lock_guard guard(lock_);
    holding_ = true;
    // Files are numbered from 2, so 0 stands for none: a name that matches no file spares no file.
    spared_ = 0;
    for (std::size_t n = 0; n < files_.size(); ++n)
        if (files_[n].name == spared)
            spared_ = n + 2;
}

bool HeldFuseFolder::waitHeld(std::chrono::milliseconds deadline) {
    std::unique_lock guard(lock_);
    return changed_.wait_for(guard, deadline, [this] { return !held_.empty(); });
}

void HeldFuseFolder::release() {
    std::vector<std::vector<char>> held;
    {
        std::lock_guard guard(lock_);
        holding_ = false;
        // Taken out in the same locked step that ends the holding, so no request can be parked
        // after the swap. The answers follow outside the lock, because answer() takes it itself.
        held.swap(held_);
    }
    for (const auto& request : held)
        answer(request);
}

// Only ever shortens: a size beyond the current one leaves the contents as they are.
void HeldFuseFolder::shrink(const std::string& name, std::size_t size) {
    const auto index = indexOf(name);
    std::lock_guard guard(lock_);
    files_[index].contents.resize(std::min(size, files_[index].contents.size()));
}

void HeldFuseFolder::failReads(const std::string& name) {
    const auto index = indexOf(name);
    std::lock_guard guard(lock_);
    files_[index].failing = true;
}

// A name that is not found gives files_.size(), which is no valid index, so shrink() and
// failReads() need a name that was given to the constructor.
std::size_t HeldFuseFolder::indexOf(const std::string& name) const {
    return static_cast<std::size_t>(
        std::find_if(files_.begin(), files_.end(),
                     [&](const File& file) { return file.name == name; }) -
        files_.begin());
}

std::size_t HeldFuseFolder::sizeOf(std::size_t index) {
    std::lock_guard guard(lock_);
    return files_[index].contents.size();
}

void HeldFuseFolder::serve() {
    std::vector<char> buffer(requestRoom);
    for (;;) {
        // revents starts at zero, so a poll interrupted by a signal finds both entries quiet and
        // goes round again.
        pollfd watched[] = {{device_.get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0 && errno != EINTR)
            return;
        if (watched[1].revents != 0)
            return;
        if (watched[0].revents == 0)
            continue;
        const auto count = ::read(device_.get(), buffer.data(), buffer.size());
        // ENOENT means that the request was withdrawn before it could be read; the mount itself is
        // still there.
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == ENOENT))
            continue;
        if (count < static_cast<ssize_t>(sizeof(fuse_in_header)))
            return; // unmounted
        // A parked request outlives this round, while the buffer is filled again by the next read,
        // so each request gets its own copy.
        std::vector<char> request(buffer.begin(), buffer.begin() + count);
        fuse_in_header header{};
        std::memcpy(&header, request.data(), sizeof header);
        {
            std::lock_guard guard(lock_);
            // A LOOKUP carries the node of its parent, here the root, so it is held even when it
            // asks for the spared file.
            if (holding_ && header.nodeid != spared_) {
                held_.push_back(std::move(request));
                changed_.notify_all();
                continue;
            }
        }
        answer(request);
    }
}

void HeldFuseFolder::reply(std::uint64_t unique, int error, const void* data, std::size_t size) {
    std::vector<char> out(sizeof(fuse_out_header) + size);
    fuse_out_header header{};
    header.len = static_cast<std::uint32_t>(out.size());
    // The protocol wants errors as negative numbers, so ENOENT (2) goes out as -2. `unique`
    // matches the answer to its request, which lets held ones be answered late.
    header.error = -error;
    header.unique = unique;
    std::memcpy(out.data(), &header, sizeof header);
    if (size > 0)
        std::memcpy(out.data() + sizeof header, data, size);
    [[maybe_unused]] const auto written = ::write(device_.get(), out.data(), out.size());
}

void HeldFuseFolder::answer(const std::vector<char>& request) {
    fuse_in_header header{};
    std::memcpy(&header, request.data(), sizeof header);
    const char* body = request.data() + sizeof header;
    const auto node = header.nodeid;
    // Node 1 is the root and file n has node n + 2: three files take nodes 2 to 4.
    const bool isFile = node >= 2 && node < files_.size() + 2;
    switch (header.opcode) {
    case FUSE_INIT: {
        fuse_init_in in{};
        // The body may be shorter than this structure when the kernel speaks an older minor
        // version; the remaining fields stay zero.
        std::memcpy(&in, body, std::min(sizeof in, request.size() - sizeof header));
        fuse_init_out out{};
        out.major = FUSE_KERNEL_VERSION;
        out.minor = std::min<std::uint32_t>(in.minor, FUSE_KERNEL_MINOR_VERSION);
        out.max_readahead = in.max_readahead;
        out.max_write = 65536;
        out.time_gran = 1;
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_LOOKUP: {
        const std::string name(body);
        for (std::size_t n = 0; n < files_.size(); ++n) {
            if (node != rootNode || files_[n].name != name)
                continue;
            // The validity times stay zero, so the kernel does not rely on a cached entry or size
            // and asks again, which lets it notice a shrink().
            fuse_entry_out out{};
            out.nodeid = n + 2;
            out.attr = attributes(n + 2, false, sizeOf(n));
            reply(header.unique, 0, &out, sizeof out);
            return;
        }
        reply(header.unique, ENOENT);
        return;
    }
    case FUSE_GETATTR: {
        if (node != rootNode && !isFile) {
            reply(header.unique, ENOENT);
            return;
        }
        fuse_attr_out out{};
        out.attr = attributes(node, node == rootNode, isFile ? sizeOf(node - 2) : 0);
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_OPEN: {
        fuse_open_out out{};
        out.fh = node;
        reply(header.unique, isFile ? 0 : EISDIR, &out, sizeof out);
        return;
    }
    case FUSE_READ: {
        fuse_read_in in{};
        std::memcpy(&in, body, sizeof in);
        if (!isFile) {
            reply(header.unique, EIO);
            return;
        }
        std::string bytes;
        bool failing = false;
        {
            std::lock_guard guard(lock_);
            const auto& file = files_[node - 2];
            failing = file.failing;
            // substr() throws for a start beyond the end, hence the clamp. With 10 bytes, offset 8
            // and size 4 give 2 bytes, and offset 20 gives none, which reads as the end of the
            // file.
            const auto start = std::min<std::size_t>(in.offset, file.contents.size());
            bytes = file.contents.substr(start, in.size);
        }
        if (failing)
            reply(header.unique, EIO);
        else
            reply(header.unique, 0, bytes.data(), bytes.size());
        return;
    }
    case FUSE_STATFS: {
        fuse_statfs_out out{};
        out.st.bsize = out.st.frsize = 4096;
        out.st.namelen = 255;
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_FLUSH:
    case FUSE_RELEASE:
    case FUSE_RELEASEDIR:
    case FUSE_DESTROY:
        reply(header.unique, 0);
        return;
    case FUSE_FORGET:
    case FUSE_BATCH_FORGET:
    case FUSE_INTERRUPT:
        return; // these take no answer
    default:
        // Tells the kernel that the operation is not implemented, so the caller gets an error
        // instead of waiting for an answer.
        reply(header.unique, ENOSYS);
        return;
    }
}

} // namespace tandrel::test
