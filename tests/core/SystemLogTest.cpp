#include "core/SystemLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tandrel;

namespace {

// Lines queued by several threads, the last of them just before the process exits: every one
// reaches stderr, each thread's in the order written.
TEST(SystemLog, LinesQueuedUpToExitAreAllWrittenInOrder) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        SystemLog::setMirrorToStderr(true);
        std::thread other([] {
            for (int i = 0; i < 2000; ++i)
                SystemLog::info("b " + std::to_string(i));
        });
        for (int i = 0; i < 2000; ++i)
            SystemLog::info("a " + std::to_string(i));
        other.join();
        SystemLog::error("last");
        std::exit(0);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char chunk[65536];
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        output.append(chunk, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int nextA = 0;
    int nextB = 0;
    std::size_t lines = 0;
    for (std::size_t start = 0; start < output.size();) {
        const auto end = output.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = output.substr(start, end - start);
        start = end + 1;
        ++lines;
        if (line.starts_with("a "))
            EXPECT_EQ(line, "a " + std::to_string(nextA++));
        else if (line.starts_with("b "))
            EXPECT_EQ(line, "b " + std::to_string(nextB++));
        else
            EXPECT_EQ(line, "last");
    }
    EXPECT_EQ(nextA, 2000);
    EXPECT_EQ(nextB, 2000);
    EXPECT_EQ(lines, 4001u);
    EXPECT_TRUE(output.ends_with("last\n"));
}

// Where no journal takes the lines (a container, a desktop without systemd), they reach stderr
// even though mirroring is off. The child hides the journal's socket behind an empty folder in a
// mount namespace of its own; where it cannot, and a journal runs, there is nothing to test.
TEST(SystemLog, LinesTheJournalDoesNotTakeGoToStderr) {
    constexpr int cannotHide = 3;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        const char* journal = "/run/systemd/journal";
        if (std::filesystem::exists(journal)) {
            // Root may unshare the mounts alone; anyone else needs a user namespace first.
            const bool unshared =
                ::unshare(CLONE_NEWNS) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
            if (!unshared || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", journal, "tmpfs", 0, nullptr) != 0)
                std::_Exit(cannotHide);
        }
        SystemLog::setMirrorToStderr(false);
        SystemLog::error("no journal here");
        std::exit(0);
    }
    ::close(pipeEnds[1]);
    std::string output;
    char chunk[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        output.append(chunk, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == cannotHide)
        GTEST_SKIP() << "the journal runs and this machine cannot hide it from a test";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output, "no journal here\n");
}

} // namespace
