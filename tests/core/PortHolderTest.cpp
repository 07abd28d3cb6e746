// Who listens on a port, read from the kernel's socket table: real listeners of this process and,
// when the test runs as root, of another uid.
#include "core/PortHolder.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace tandrel {
namespace {

// A listener of `family` on a port of the system's choice; its port, 0 when it could not be made.
std::uint16_t listenOn(int family, int& fd) {
    fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // All zero apart from the family, so the address is the wildcard one and the port is 0, which
    // makes bind pick a free port.
    sockaddr_storage address{};
    address.ss_family = static_cast<sa_family_t>(family);
    socklen_t length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    // The order matters: getsockname comes last because it overwrites `address` with the port the
    // kernel picked. On failure `fd` may still be open, so closing it stays with the caller.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    // The port is in network byte order: bytes 1F 90 become 8080 here.
    return ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&address)->sin_port
                                   : reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
}

std::string ownAccount() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? entry->pw_name : "uid " + std::to_string(::geteuid());
}

TEST(PortHolder, NamesThisAccountForItsOwnListenersOfEitherFamily) {
    for (int family : {AF_INET, AF_INET6}) {
        int fd = -1;
        const auto port = listenOn(family, fd);
        if (port == 0 && family == AF_INET6) {
            ::close(fd);
            continue; // no IPv6 on this machine
        }
        // Only IPv6 may be absent; a 0 for IPv4 fails the test.
        ASSERT_NE(port, 0);
        const auto holder = PortHolder::find(port);
        ASSERT_TRUE(holder) << "family " << family;
        EXPECT_EQ(holder->uid, ::geteuid());
        EXPECT_EQ(holder->account, ownAccount());
        EXPECT_FALSE(PortHolder::otherAccountOn(port));
        const auto listening = PortHolder::listeningPorts();
        ASSERT_TRUE(listening);
        EXPECT_NE(std::find(listening->begin(), listening->end(), port), listening->end());
        ::close(fd);
    }
}

TEST(PortHolder, NamesAnotherUidThatHasNoAccountByItsNumber) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can listen as another uid";
    // `ready` carries the child's port once it listens; `release` keeps the child alive until the
    // parent has looked that port up.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        int fd = -1;
        std::uint16_t port = 0;
        // The group goes first, because after setresuid the process is no longer root and could
        // not change it. If either call fails, the port stays 0 and the parent's check reports it.
        if (::setresgid(61234, 61234, 61234) == 0 && ::setresuid(61234, 61234, 61234) == 0)
            port = listenOn(AF_INET, fd);
        if (::write(ready[1], &port, sizeof port) != sizeof port)
            ::_exit(1);
        char ignored;
        // Nothing is ever sent: read returns 0 once the parent closes the last write end, which is
        // why the child closed its own copy.
        while (::read(release[0], &ignored, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    std::uint16_t port = 0;
    ASSERT_EQ(::read(ready[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    ASSERT_NE(port, 0);
    // Looked up before `release` is closed, since the listener vanishes when the child exits.
    const auto holder = PortHolder::otherAccountOn(port);
    ::close(release[1]);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    // Checked only after the child is reaped, as a failed ASSERT returns at once and would skip
    // the cleanup.
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->uid, 61234u);
    EXPECT_EQ(holder->account, "uid 61234");
}

} // namespace
} // namespace tandrel
