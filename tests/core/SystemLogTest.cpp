#include "core/SystemLog.h"
#include "support/InNamespaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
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

// The fields of one entry in the journal's native protocol: "NAME=value\n", or, for a value that
// holds a newline, "NAME\n", its length as 64 bits little-endian, the value and "\n".
std::map<std::string, std::string> journalFields(const std::string& entry) {
    std::map<std::string, std::string> fields;
    for (std::size_t at = 0; at < entry.size();) {
        const auto end = entry.find('\n', at);
        if (end == std::string::npos)
            break;
        const auto equals = entry.find('=', at);
        if (equals < end) {
            fields[entry.substr(at, equals - at)] = entry.substr(equals + 1, end - equals - 1);
            at = end + 1;
            continue;
        }
        if (entry.size() < end + 9)
            break;
        std::uint64_t size = 0;
        for (int i = 8; i >= 1; --i)
            size = size << 8 | static_cast<unsigned char>(entry[end + i]);
        fields[entry.substr(at, end - at)] = entry.substr(end + 9, size);
        at = end + 9 + size + 1;
    }
    return fields;
}

// The datagrams waiting at a socket, each the entry it carries: inline, or in a memfd passed
// along when the entry is too large for a datagram.
std::vector<std::string> waitingEntries(int socket) {
    std::vector<std::string> entries;
    std::vector<char> buffer(1 << 20);
    for (;;) {
        iovec part{buffer.data(), buffer.size()};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(socket, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (n < 0)
            return entries;
        std::string entry(buffer.data(), static_cast<std::size_t>(n));
        if (const cmsghdr* passed = CMSG_FIRSTHDR(&message);
            passed && passed->cmsg_type == SCM_RIGHTS) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(passed), sizeof fd);
            char chunk[4096];
            for (ssize_t r;
                 (r = ::pread(fd, chunk, sizeof chunk, static_cast<off_t>(entry.size()))) > 0;)
                entry.append(chunk, static_cast<std::size_t>(r));
            ::close(fd);
        }
        entries.push_back(std::move(entry));
    }
}

// What a process logging `lines` sends to the journal, with its stderr mirrored: the journal is
// a socket of the test's own at the journal's path, in a mount namespace where a tmpfs hides the
// real one. As JSON: "stderr", and "entries" (each entry's fields); "error" where a step failed.
// Nothing where this machine does not let a test make the namespace.
struct LoggedLine {
    LogLevel level;
    std::string text;
    std::optional<LogCode> code;
};
std::optional<nlohmann::json> journalOf(const std::vector<LoggedLine>& lines) {
    const auto out = test::inNamespaces(CLONE_NEWNS, [&]() -> std::string {
        const auto failed = [](const char* step) {
            return nlohmann::json{{"error", std::string(step) + ": " + std::strerror(errno)}}
                .dump();
        };
        namespace fs = std::filesystem;
        const fs::path folder = "/run/systemd/journal";
        // The deepest of its folders that exists; the rest are made in the tmpfs.
        fs::path covered = folder;
        while (covered != "/run" && !fs::exists(covered))
            covered = covered.parent_path();
        std::error_code ec;
        // Without its own root mount (a chroot) nothing can be kept from the outer namespace, so
        // nothing is mounted.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return nlohmann::json{
                {"skip",
                 std::string("no root mount of its own to make private: ") + std::strerror(errno)}}
                .dump();
        if (::mount("tmpfs", covered.c_str(), "tmpfs", 0, nullptr) != 0)
            return failed("mount");
        fs::create_directories(folder, ec);
        const int journal = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, (folder / "socket").c_str(), sizeof address.sun_path - 1);
        if (journal < 0 ||
            ::bind(journal, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return failed("bind");

        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return failed("pipe");
        const pid_t writer = ::fork();
        if (writer < 0)
            return failed("fork");
        if (writer == 0) {
            ::dup2(pipeEnds[1], STDERR_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            SystemLog::setMirrorToStderr(true);
            for (const auto& line : lines)
                SystemLog::write(line.level, line.text, line.code);
            std::exit(0); // the queued lines are written on the way out
        }
        ::close(pipeEnds[1]);
        std::string mirrored;
        char chunk[4096];
        for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
            mirrored.append(chunk, static_cast<std::size_t>(n));
        ::close(pipeEnds[0]);
        int status = 0;
        if (::waitpid(writer, &status, 0) != writer || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            return failed("writer");
        // Every datagram was queued at the socket before the writer ended.
        nlohmann::json result{{"stderr", mirrored}, {"entries", nlohmann::json::array()}};
        for (const auto& entry : waitingEntries(journal))
            result["entries"].push_back(journalFields(entry));
        return result.dump();
    });
    if (!out)
        return std::nullopt;
    return nlohmann::json::parse(*out);
}

// A line with a code keeps its text as MESSAGE and carries the code and its parameters, as
// compact JSON escaped like the text; a line without one is the entry it always was. The stderr
// mirror shows the texts alone.
TEST(SystemLog, JournalEntriesCarryALinesCodeBesideItsText) {
    struct Case {
        LoggedLine line;
        std::string priority;
        std::optional<std::string> code;
        std::string params;
    };
    const Case cases[] = {
        {{LogLevel::error, "Serve failed: The shared folder /srv/a b no longer exists.",
          LogCode{"host.folderMissing", {{"path", "/srv/a b"}}}},
         "3",
         "host.folderMissing",
         R"({"path":"/srv/a b"})"},
        {{LogLevel::info, "Control :28765", std::nullopt}, "6", std::nullopt, ""},
        {{LogLevel::error, "DNS-SD: the Avahi daemon is not running",
          LogCode{"dnsSd.notRunning", {}}},
         "3",
         "dnsSd.notRunning",
         "{}"},
        {{LogLevel::info, "Cleared: Network: the link is down",
          LogCode{"network.linkDown", {{"interfaces", "eth0, wlan0"}, {"vpn", ""}}}},
         "6",
         "network.linkDown",
         R"({"interfaces":"eth0, wlan0","vpn":""})"},
        // Peer text in a parameter: one line, no control character, quotes escaped by the JSON.
        {{LogLevel::error, "DNS-SD: publishing failed",
          LogCode{"dnsSd.failed", {{"error", "bad \"name\"\n\x1b[31m"}}}},
         "3",
         "dnsSd.failed",
         R"({"error":"bad \"name\"\\n\\x1b[31m"})"},
    };
    std::vector<LoggedLine> lines;
    std::string texts;
    for (const auto& c : cases) {
        lines.push_back(c.line);
        texts += c.line.text + "\n";
    }
    const auto journal = journalOf(lines);
    if (!journal)
        GTEST_SKIP() << "this machine does not let a test make a mount namespace of its own";
    if (journal->contains("skip"))
        GTEST_SKIP() << (*journal)["skip"].get<std::string>();
    ASSERT_FALSE(journal->contains("error")) << journal->dump();
    EXPECT_EQ((*journal)["stderr"], texts);
    const auto& entries = (*journal)["entries"];
    ASSERT_EQ(entries.size(), std::size(cases)) << journal->dump();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        const auto& c = cases[i];
        EXPECT_EQ(entry["MESSAGE"], c.line.text);
        EXPECT_EQ(entry["PRIORITY"], c.priority) << c.line.text;
        EXPECT_EQ(entry["SYSLOG_IDENTIFIER"], "tandrel") << c.line.text;
        if (c.code) {
            EXPECT_EQ(entry.value("TANDREL_CODE", ""), *c.code) << c.line.text;
            EXPECT_EQ(entry.value("TANDREL_PARAMS", ""), c.params) << c.line.text;
        } else {
            EXPECT_FALSE(entry.contains("TANDREL_CODE")) << entry.dump();
            EXPECT_FALSE(entry.contains("TANDREL_PARAMS")) << entry.dump();
        }
    }
}

} // namespace
