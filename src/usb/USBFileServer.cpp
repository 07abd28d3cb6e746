#include "usb/USBFileServer.h"

#include "core/FdIO.h"
#include "folder/FolderListing.h"
#include "folder/ListingBuilds.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel {

namespace {

constexpr std::size_t chunkSize = 262'144;
// Room for two chunks on the way to the daemon: it takes more per wake-up, and the file streams
// on while it forwards the chunk before. (The system's limit on socket buffers may cap it.)
constexpr int tunnelSendBuffer = 2 * static_cast<int>(chunkSize);

void setTimeout(int fd, int option, std::chrono::milliseconds timeout) {
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, option, &value, sizeof(value));
}

// begin() now, end() on every way out.
class TransferScope {
  public:
    explicit TransferScope(TransferActivity* activity) : activity_(activity) {
        if (activity_)
            activity_->begin();
    }
    ~TransferScope() {
        if (activity_)
            activity_->end();
    }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

  private:
    TransferActivity* activity_;
};

// sendfile has no MSG_NOSIGNAL. While a file streams, SIGPIPE stays blocked on this thread;
// one raised by a write to a closed tunnel is taken back before the mask is restored, so the
// write fails with EPIPE instead of ending the process.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalHeld() {
        if (sigismember(&previous_, SIGPIPE) == 1)
            return;
        const timespec now{};
        while (::sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t previous_{};
};

// How many of the last bytes of a versioned read are copied rather than lent. Pages that
// sendfile lends to the tunnel are read by the device only later, and a write to the file until
// then would change bytes already counted as sent. Copied bytes queued behind them, more than the
// send buffer can hold, guarantee that the daemon, which copies what it reads, has taken every lent
// page by the time the last write returns, so the identity check after it covers every byte of the
// reply.
std::int64_t copiedTail(int fd, std::int64_t length) {
    int sendBuffer = 0;
    socklen_t size = sizeof(sendBuffer);
    if (::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, &size) != 0)
        return length;
    return std::min<std::int64_t>(length, 2 * std::int64_t{sendBuffer} + chunkSize);
}

// `length` bytes from the file's position, raw, in steps of at most one chunk; the last `copied`
// of them read and written. The others go by sendfile: the kernel hands the file's pages to the
// tunnel, never copying them through this process. A file or tunnel that sendfile cannot serve
// is copied whole. False when the file ends early or a read or write fails.
bool streamFile(int file, std::int64_t length, std::int64_t copied, int fd) {
    PipeSignalHeld held;
    std::int64_t lent = length - copied;
    while (lent > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(lent, chunkSize));
        const ssize_t sent = ::sendfile(fd, file, nullptr, want);
        if (sent > 0) {
            lent -= sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EINVAL || errno == ENOSYS))
            break;
        // Zero bytes: the file became shorter than announced.
        return false;
    }
    std::int64_t left = lent + copied;
    if (left == 0)
        return true;
    std::string chunk(static_cast<std::size_t>(std::min<std::int64_t>(left, chunkSize)), '\0');
    while (left > 0) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(left, chunkSize));
        const auto got = fdio::readSome(file, chunk.data(), want, std::nullopt);
        if (got <= 0)
            return false;
        if (writeAll(std::string_view(chunk.data(), static_cast<std::size_t>(got)), fd))
            return false;
        left -= got;
    }
    return true;
}

USBMessage reply(USBMsgType type) {
    USBMessage message;
    message.t = type;
    return message;
}

} // namespace

USBFileServer::USBFileServer(std::filesystem::path root, std::string serverID,
                             RevisionProvider revision, USBSessionTimeouts timeouts)
    : folder_(std::move(root)), listings_(folder_.root(), revision, maxUSBFrameLength),
      serverID_(std::move(serverID)), revision_(std::move(revision)), timeouts_(timeouts) {}

void USBFileServer::serve(UniqueFd tunnel) {
    const int fd = tunnel.get();
    // Frames go out with MSG_NOSIGNAL and file bytes with SIGPIPE held (streamFile), so a closed
    // peer fails the write instead of raising SIGPIPE.
    setTimeout(fd, SO_RCVTIMEO, timeouts_.receive);
    setTimeout(fd, SO_SNDTIMEO, timeouts_.send);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &tunnelSendBuffer, sizeof(tunnelSendBuffer));
    for (bool going = true; going;) {
        auto frame = readFrame(fd);
        if (!std::holds_alternative<std::string>(frame))
            break;
        auto decoded = decodeUSBMessage(std::get<std::string>(frame));
        if (!std::holds_alternative<USBMessage>(decoded))
            break;
        const auto& request = std::get<USBMessage>(decoded);
        switch (request.t) {
        case USBMsgType::usbList:
            going = handleList(fd);
            break;
        case USBMsgType::usbGet:
            going = handleGet(request, fd);
            break;
        case USBMsgType::usbRev:
            going = handleRev(fd);
            break;
        case USBMsgType::usbListOk:
        case USBMsgType::usbGetOk:
        case USBMsgType::usbGetDone:
        case USBMsgType::usbGetFail:
        case USBMsgType::usbRevOk:
        case USBMsgType::usbError: {
            USBMessage unsupported = reply(USBMsgType::usbError);
            unsupported.reason = "Unsupported";
            if (send(unsupported, fd))
                return;
            going = false;
            break;
        }
        }
    }
    writeLog(onLog, "USB session ended");
}

bool USBFileServer::send(const USBMessage& message, int fd) {
    return !writeFrame(encodeUSBMessage(message), fd);
}

bool USBFileServer::refuse(const std::string& reason, int fd) {
    USBMessage fail = reply(USBMsgType::usbGetFail);
    fail.reason = reason;
    return send(fail, fd);
}

bool USBFileServer::handleList(int fd) {
    auto built = listings_.get();
    if (auto* error = std::get_if<ListingError>(&built)) {
        writeLog(onLog, "USB LIST failed: " + error->description());
        USBMessage refusal = reply(USBMsgType::usbError);
        refusal.reason = listingFailedReason(*error);
        return send(refusal, fd);
    }
    // A device's reader stops at the largest frame: a bigger listing is refused with a reason,
    // and the session goes on.
    const auto refuseTooMany = [&](std::size_t count) {
        USBMessage refusal = reply(USBMsgType::usbError);
        refusal.reason = tooManyFilesReason(count);
        if (onListingRefused)
            onListingRefused(count);
        return send(refusal, fd);
    };
    if (auto* tooMany = std::get_if<TooManyFiles>(&built))
        return refuseTooMany(tooMany->count);
    const auto& listing = *std::get<std::shared_ptr<const ListingJson>>(built);
    USBMessage message = reply(USBMsgType::usbListOk);
    message.revision = listing.revision;
    message.versionedGet = true;
    const auto [head, tail] = encodeUSBMessageAroundFiles(message);
    if (head.size() + listing.files.size() + tail.size() > maxUSBFrameLength)
        return refuseTooMany(listing.count);
    if (writeFrame({head, listing.files, tail}, fd))
        return false;
    writeLog(onLog, "USB LIST " + std::to_string(listing.count) +
                        " files rev=" + std::to_string(listing.revision));
    return true;
}

bool USBFileServer::handleRev(int fd) {
    USBMessage message = reply(USBMsgType::usbRevOk);
    message.revision = revision_();
    return send(message, fd);
}

bool USBFileServer::handleGet(const USBMessage& request, int fd) {
    const std::string path = request.path.value_or("");
    const std::int64_t requested = request.offset.value_or(0);
    const bool versioned = request.versionedGet.value_or(false);

    if (requested != 0 && !versioned)
        return refuse("Update Tandrel on this device to resume USB transfers safely.", fd);
    // The opener never blocks on a named pipe; what it opened is looked at through the
    // descriptor, so the file checked is the file read.
    auto opened = folder_.open(path);
    if (!opened || !*opened)
        return refuse("Not found.", fd);
    UniqueFd file = std::move(*opened);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return refuse("Not found.", fd);

    auto taken = fileIdentity(file.get());
    if (!std::holds_alternative<FileIdentity>(taken))
        return false;
    const FileIdentity before = std::get<FileIdentity>(taken);
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);

    const std::int64_t start =
        request.sourceVersion && *request.sourceVersion == before.identity ? requested : 0;
    if (start < 0 || start > before.size)
        return refuse("Bad offset.", fd);
    if (::lseek(file.get(), start, SEEK_SET) < 0)
        return false;

    const std::int64_t remaining = before.size - start;
    std::optional<TransferScope> transfer;
    if (remaining > 0)
        transfer.emplace(transferActivity.get());

    USBMessage ok = reply(USBMsgType::usbGetOk);
    ok.length = remaining;
    if (versioned) {
        ok.offset = start;
        ok.sourceVersion = before.identity;
    }
    if (!send(ok, fd))
        return false;

    if (!streamFile(file.get(), remaining, versioned ? copiedTail(fd, remaining) : 0, fd))
        return false;

    if (versioned) {
        auto again = fileIdentity(file.get());
        if (!std::holds_alternative<FileIdentity>(again))
            return false;
        const auto& after = std::get<FileIdentity>(again);
        if (after.identity != before.identity)
            return refuse("The Mac file changed during sync. Try again.", fd);
        USBMessage done = reply(USBMsgType::usbGetDone);
        done.sourceVersion = after.identity;
        if (!send(done, fd))
            return false;
    }
    writeLog(onLog, "USB GET " + path + " (" + std::to_string(remaining) + " bytes from offset " +
                        std::to_string(start) + ")");
    return true;
}

FileIdentityResult USBFileServer::fileIdentity(int fileFd) const {
    struct stat status {};
    if (::fstat(fileFd, &status) != 0)
        return std::error_code(errno, std::generic_category());
    if (!S_ISREG(status.st_mode))
        return USBProtocolError::rejected("Not a regular file.");
    // File systems without generation numbers answer with an error; 0 stands in.
    unsigned int generation = 0;
    if (::ioctl(fileFd, FS_IOC_GETVERSION, &generation) != 0)
        generation = 0;
    std::string identity =
        serverID_ + ":" + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) +
        ":" + std::to_string(generation) + ":" + std::to_string(status.st_size) + ":" +
        std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec) + ":" +
        std::to_string(status.st_ctim.tv_sec) + "." + std::to_string(status.st_ctim.tv_nsec);
    return FileIdentity{static_cast<std::int64_t>(status.st_size), std::move(identity)};
}

} // namespace tandrel
