#include <gtest/gtest.h>

#include <csignal>

// Every test program runs as the programs do: a write to a socket whose peer has gone fails with
// EPIPE instead of killing the process. Tests that stand in for a peer (a usbmuxd splicing bytes,
// a client that stops reading) depend on it.
int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
