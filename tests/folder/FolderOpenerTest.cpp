#include "folder/FolderOpener.h"
#include "support/InNamespaces.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <memory>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

using FileIdentity = std::optional<std::pair<dev_t, ino_t>>;

FileIdentity identity(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

// The regular file the opener opened; nothing when it opened none.
FileIdentity openedRegularFile(FolderOpener& opener, const std::string& relative) {
    const auto opened = opener.open(relative);
    struct stat st {};
    if (!opened || !*opened || ::fstat(opened->get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

class Opener : public ::testing::Test {
  protected:
    void SetUp() override {
        parent.write("secret.txt", "secret");
        parent.write("Shared/x.txt", "sibling");
        parent.write("Share/notes.txt", "notes");
        parent.write("Share/a/c.txt", "c");
        fs::create_directory(parent / "Share/sub");
        fs::create_symlink("notes.txt", parent / "Share/in-link");
        fs::create_symlink("../secret.txt", parent / "Share/out-link");
        fs::create_directory_symlink("../Shared", parent / "Share/dir-out");
        fs::create_directory_symlink("a", parent / "Share/dir-in");
        fs::create_symlink(parent / "Share/notes.txt", parent / "Share/absolute-in");
        fs::create_symlink("../Share/notes.txt", parent / "Share/out-and-back");
        ASSERT_EQ(::mkfifo((parent / "Share/pipe").c_str(), 0600), 0);
        fs::create_directory_symlink(parent / "Share", parent / "root-link");
        root = fs::canonical(parent / "Share");
    }
    TempDir parent;
    fs::path root;
};

TEST_F(Opener, TableOfCases) {
    struct Case {
        std::string relative;
        std::optional<std::string> expected; // the regular file opened, relative to the real root
    };
    const Case cases[] = {
        // Plain and odd-but-allowed spellings.
        {"notes.txt", "notes.txt"},
        {"/notes.txt", "notes.txt"},
        {"notes.txt/", "notes.txt"},
        {"///notes.txt//", "notes.txt"},
        {"a/c.txt", "a/c.txt"},
        {"a//c.txt", "a/c.txt"},
        {"./notes.txt", "notes.txt"},
        {"a/../notes.txt", "notes.txt"},
        // Links: inside opens the target, outside is refused.
        {"in-link", "notes.txt"},
        {"dir-in/c.txt", "a/c.txt"},
        {"absolute-in", "notes.txt"},
        {"missing/../notes.txt", "notes.txt"},
        {"out-link", std::nullopt},
        {"dir-out/x.txt", std::nullopt},
        // ".." never climbs above the folder, even on the way back in.
        {"out-and-back", std::nullopt},
        // Climbing out, including to the sibling whose name starts with the root's.
        {"../secret.txt", std::nullopt},
        {"a/../../secret.txt", std::nullopt},
        {"missing/../../secret.txt", std::nullopt},
        {"../Shared/x.txt", std::nullopt},
        {"..", std::nullopt},
        // Nothing, the root, directories, NUL, missing files, non-regular files.
        {"", std::nullopt},
        {"/", std::nullopt},
        {"////", std::nullopt},
        {".", std::nullopt},
        {"sub", std::nullopt},
        {"a/", std::nullopt},
        {std::string("notes.txt\0", 10), std::nullopt},
        {std::string("notes\0.txt", 10), std::nullopt},
        {"missing.txt", std::nullopt},
        {"pipe", std::nullopt},
    };
    // Both kinds of opener: one that holds the folder open, one that opens it each time.
    asio::io_context queue;
    auto held = std::make_shared<FolderOpener>(parent / "Share", queue);
    FolderOpener fresh(parent / "Share");
    for (const auto& c : cases) {
        const auto expected = c.expected ? identity(root / *c.expected) : std::nullopt;
        ASSERT_EQ(expected.has_value(), c.expected.has_value()) << "\"" << c.relative << "\"";
        EXPECT_EQ(openedRegularFile(*held, c.relative), expected) << "\"" << c.relative << "\"";
        EXPECT_EQ(openedRegularFile(fresh, c.relative), expected) << "\"" << c.relative << "\"";
        // What opens at once is what open() gives, or nothing (open() then decides).
        const auto atOnce = held->openAtOnce(c.relative);
        if (atOnce) {
            struct stat st {};
            const bool regular = ::fstat(atOnce->get(), &st) == 0 && S_ISREG(st.st_mode);
            EXPECT_EQ(regular ? FileIdentity(std::pair{st.st_dev, st.st_ino}) : std::nullopt,
                      expected)
                << "\"" << c.relative << "\"";
        }
    }
}

// Whether this kernel resolves from its cache alone (openat2's RESOLVE_CACHED), on a file system
// the opener counts as local.
bool cachedOpensWorkIn(const fs::path& folder) {
    struct statfs status {};
    if (::statfs(folder.c_str(), &status) != 0 ||
        (status.f_type != EXT4_SUPER_MAGIC && status.f_type != TMPFS_MAGIC &&
         status.f_type != XFS_SUPER_MAGIC && status.f_type != BTRFS_SUPER_MAGIC))
        return false;
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_CACHED;
    const auto fd = ::syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how);
    if (fd >= 0)
        ::close(static_cast<int>(fd));
    return fd >= 0 || errno == EAGAIN;
}

// Opening at once needs the folder held and a plain path in the kernel's cache; anything else is
// left to open(), which may wait.
TEST_F(Opener, OpensAtOnceOnlyAPlainPathOfAFolderItHolds) {
    if (!cachedOpensWorkIn(root))
        GTEST_SKIP() << "no cached-only opens here (kernel before 5.12, or another file system)";
    parent.write("Share/Cafe\xCC\x81.txt", "decomposed");
    asio::io_context queue;
    auto opener = std::make_shared<FolderOpener>(parent / "Share", queue);
    FolderOpener fresh(parent / "Share");
    EXPECT_EQ(opener->openAtOnce("notes.txt"), std::nullopt); // the folder is not held yet
    EXPECT_EQ(fresh.openAtOnce("notes.txt"), std::nullopt);   // never held
    EXPECT_EQ(openedRegularFile(*opener, "notes.txt"), identity(root / "notes.txt"));
    for (const auto* plain : {"notes.txt", "a/c.txt", "/a//c.txt"}) {
        openedRegularFile(*opener, plain); // now cached
        const auto opened = opener->openAtOnce(plain);
        ASSERT_TRUE(opened && *opened) << plain;
    }
    for (const auto* other :
         {"in-link", "dir-in/c.txt", "Caf\xC3\xA9.txt", "missing.txt", "../secret.txt", ".hidden"})
        EXPECT_EQ(opener->openAtOnce(other), std::nullopt) << other;
    // A folder replaced under the same path: open() finds the new one, and what opens at once
    // is then opened from it.
    fs::rename(root, parent / "Moved");
    parent.write("Share/notes.txt", "replacement");
    EXPECT_EQ(openedRegularFile(*opener, "notes.txt"), identity(root / "notes.txt"));
    const auto replaced = opener->openAtOnce("notes.txt");
    ASSERT_TRUE(replaced && *replaced);
    struct stat st {};
    ASSERT_EQ(::fstat(replaced->get(), &st), 0);
    EXPECT_EQ(FileIdentity(std::pair{st.st_dev, st.st_ino}), identity(root / "notes.txt"));
    // Once its check of the folder's path is due, nothing opens at once until open() checks.
    auto unchecked = std::make_shared<FolderOpener>(
        parent / "Share", queue, FolderOpener::defaultIdleTime, std::chrono::milliseconds(0));
    EXPECT_EQ(openedRegularFile(*unchecked, "notes.txt"), identity(root / "notes.txt"));
    EXPECT_EQ(unchecked->openAtOnce("notes.txt"), std::nullopt);
}

// Another file system mounted below the folder may be one whose opens wait (a network share, a
// FUSE mount): its files are never opened at once, whatever the folder itself is on.
TEST_F(Opener, AMountBelowTheFolderIsNotOpenedAtOnce) {
    if (!cachedOpensWorkIn(root))
        GTEST_SKIP() << "no cached-only opens here (kernel before 5.12, or another file system)";
    const auto seen = test::inNamespaces(CLONE_NEWNS, [&] {
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", (root / "sub").c_str(), "tmpfs", 0, nullptr) != 0)
            return std::string("cannot mount");
        parent.write("Share/sub/mounted.txt", "mounted");
        asio::io_context queue;
        auto opener = std::make_shared<FolderOpener>(root, queue);
        std::string out;
        for (const auto* path : {"notes.txt", "sub/mounted.txt"}) {
            const bool opened = openedRegularFile(*opener, path).has_value();
            const bool atOnce = opener->openAtOnce(path).has_value();
            out += std::string(path) + (opened ? " opens" : " fails") +
                   (atOnce ? ", at once\n" : ", not at once\n");
        }
        return out;
    });
    if (!seen || *seen == "cannot mount")
        GTEST_SKIP() << "this machine does not let the test mount a tmpfs of its own";
    EXPECT_EQ(*seen, "notes.txt opens, at once\nsub/mounted.txt opens, not at once\n");
}

TEST_F(Opener, RootThroughLinkOpensTheRealFolder) {
    FolderOpener throughLink(parent / "root-link");
    EXPECT_EQ(openedRegularFile(throughLink, "notes.txt"), identity(root / "notes.txt"));
    FolderOpener throughLinkWithSlash(parent / "root-link/");
    EXPECT_EQ(openedRegularFile(throughLinkWithSlash, "in-link"), identity(root / "notes.txt"));
    FolderOpener missing(parent / "missing-root");
    EXPECT_EQ(missing.open("notes.txt"), std::nullopt);
}

// On a queue the opener keeps its folder open between calls, yet it follows the path when the
// folder is replaced, removed or comes back, exactly as an opener that opens it each time.
TEST_F(Opener, FollowsTheFolderPath) {
    asio::io_context queue;
    auto held = std::make_shared<FolderOpener>(parent / "Share", queue);
    FolderOpener fresh(parent / "Share");
    auto both = [&](const std::string& relative) {
        const auto answer = openedRegularFile(*held, relative);
        EXPECT_EQ(answer, openedRegularFile(fresh, relative)) << relative;
        return answer;
    };
    EXPECT_EQ(both("notes.txt"), identity(root / "notes.txt"));
    EXPECT_TRUE(held->holdsFolder());
    EXPECT_FALSE(fresh.holdsFolder());

    fs::rename(root, parent / "Moved");
    EXPECT_EQ(both("notes.txt"), std::nullopt);

    parent.write("Share/notes.txt", "replacement");
    EXPECT_EQ(both("notes.txt"), identity(root / "notes.txt"));
    EXPECT_NE(identity(root / "notes.txt"), identity(parent / "Moved/notes.txt"));

    fs::remove_all(root);
    fs::create_directory_symlink("Moved", root);
    EXPECT_EQ(both("notes.txt"), identity(parent / "Moved/notes.txt"));
}

// An idle opener lets the folder go, so that it never keeps a drive from being unmounted.
TEST_F(Opener, LetsTheFolderGoWhenIdle) {
    asio::io_context queue;
    auto opener =
        std::make_shared<FolderOpener>(parent / "Share", queue, std::chrono::milliseconds(50));
    EXPECT_EQ(openedRegularFile(*opener, "notes.txt"), identity(root / "notes.txt"));
    EXPECT_TRUE(opener->holdsFolder());
    queue.run();
    EXPECT_FALSE(opener->holdsFolder());
    EXPECT_EQ(openedRegularFile(*opener, "a/c.txt"), identity(root / "a/c.txt"));
    EXPECT_TRUE(opener->holdsFolder());
}

// A name spelled otherwise than stored costs a reading of its directory; a path may ask that
// only so often, however many components it repeats.
TEST_F(Opener, SpellingLookupsAreBoundedPerPath) {
    // "Café.txt" stored decomposed, asked for composed; "é" stored nowhere.
    parent.write("Share/Cafe\xCC\x81.txt", "cafe");
    const auto cafe = identity(root / "Cafe\xCC\x81.txt");
    ASSERT_TRUE(cafe);
    const auto repeated = [](int times) {
        std::string path;
        for (int i = 0; i < times; ++i)
            path += "\xC3\xA9/../";
        return path + "Caf\xC3\xA9.txt";
    };
    const std::pair<int, FileIdentity> cases[] = {
        {0, cafe},
        {60, cafe},
        // Past the bound, a name not spelled as stored names nothing; exact names still do.
        {70, std::nullopt},
        {1500, std::nullopt},
    };
    FolderOpener opener(parent / "Share");
    for (const auto& [times, expected] : cases)
        EXPECT_EQ(openedRegularFile(opener, repeated(times)), expected) << times;
}

// Several threads open through one opener that holds its folder, while its idle timer lets the
// folder go and takes it again.
TEST_F(Opener, OpensFromSeveralThreadsAtOnce) {
    asio::io_context queue;
    auto work = asio::make_work_guard(queue);
    auto opener =
        std::make_shared<FolderOpener>(parent / "Share", queue, std::chrono::milliseconds(1));
    std::thread timer([&] { queue.run(); });
    const auto notes = identity(root / "notes.txt");
    const auto c = identity(root / "a/c.txt");
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                if (openedRegularFile(*opener, "in-link") != notes ||
                    openedRegularFile(*opener, "dir-in/c.txt") != c ||
                    openedRegularFile(*opener, "out-link"))
                    ++wrong;
        });
    for (auto& thread : threads)
        thread.join();
    work.reset();
    queue.stop();
    timer.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace tandrel
