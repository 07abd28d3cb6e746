#pragma once

#include "core/UniqueFd.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

namespace tandrel::test {

// Two connected ends of a local stream socket, for code that reads and writes descriptors.
struct SocketPair {
    UniqueFd a, b;
    SocketPair() {
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        a.reset(fds[0]);
        b.reset(fds[1]);
    }
};

} // namespace tandrel::test
