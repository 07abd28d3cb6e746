#include "core/FdIO.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tandrel::fdio {

bool waitReady(int fd, short events, Deadline deadline) {
    if (!deadline)
        return true;
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            *deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, events, 0};
        const int ready =
            ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 1 << 30)));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

std::ptrdiff_t readSome(int fd, void* into, std::size_t size, Deadline deadline) {
    // Bytes that have already arrived are taken without asking poll() first; a socket is asked
    // once the deadline is known not to have passed.
    bool tryFirst = deadline.has_value();
    for (;;) {
        if (tryFirst) {
            tryFirst = false;
            if (std::chrono::steady_clock::now() >= *deadline)
                return -1;
            const ssize_t got = ::recv(fd, into, size, MSG_DONTWAIT);
            if (got >= 0 ||
                (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ENOTSOCK))
                return got;
        }
        if (!waitReady(fd, POLLIN, deadline))
            return -1;
        const ssize_t got = ::read(fd, into, size);
        if (got < 0 && errno == EINTR)
            continue;
        return got;
    }
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes, Deadline deadline) {
    // send() with MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; a descriptor that is
    // not a socket (a file) takes write() instead. Under a deadline a socket with room takes the
    // bytes at once, and poll() is asked only when it has none.
    bool socket = true;
    while (!bytes.empty()) {
        ssize_t sent;
        if (socket && deadline) {
            if (std::chrono::steady_clock::now() >= *deadline)
                return false;
            sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!waitReady(fd, POLLOUT, deadline))
                    return false;
                continue;
            }
        } else {
            if (!waitReady(fd, POLLOUT, deadline))
                return false;
            sent = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                          : ::write(fd, bytes.data(), bytes.size());
        }
        if (sent < 0 && socket && errno == ENOTSOCK) {
            socket = false;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
}

} // namespace tandrel::fdio
