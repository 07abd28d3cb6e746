/*
 * Finds two neighbouring free TCP ports by letting the kernel pick the first and then trying to
 * bind the next one. Both sockets are closed again before the caller gets the number.
 */
#include "support/PortPair.h"

#include "core/UniqueFd.h"

#include <netinet/in.h>
#include <sys/socket.h>

namespace tandrel::test {

namespace {

// A socket bound to `port` on every address (the daemon listens there too); empty when it is taken.
UniqueFd bound(std::uint16_t port) {
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (fd && ::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        fd.reset();
    return fd;
}

std::uint16_t portOf(const UniqueFd& fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(fd.get(), reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

} // namespace

std::uint16_t freePortPair() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        const UniqueFd first = bound(0);
        if (!first)
            continue;
        const std::uint16_t port = portOf(first);
        // Port 65535 plus one would wrap to 0, which binds to some other port and looks free; the
        // limit rules that out.
        if (port < 65534 && bound(static_cast<std::uint16_t>(port + 1)))
            return port;
    }
    // Zero tells the caller that no pair was found in 50 tries.
    return 0;
}

} // namespace tandrel::test
