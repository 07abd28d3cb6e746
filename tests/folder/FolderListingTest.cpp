#include "folder/FolderListing.h"
#include "folder/PathOrder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::vector<SyncRemoteFile> listed(const fs::path& root) {
    auto result = listFolder(root);
    EXPECT_TRUE(std::holds_alternative<std::vector<SyncRemoteFile>>(result));
    if (auto* files = std::get_if<std::vector<SyncRemoteFile>>(&result))
        return *files;
    return {};
}

std::vector<std::string> paths(const std::vector<SyncRemoteFile>& files) {
    std::vector<std::string> out;
    for (const auto& f : files)
        out.push_back(f.path);
    return out;
}

void setMtime(const fs::path& file, time_t seconds, long nanoseconds) {
    const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(ListFolder, ExampleFolderIsSortedAndSkipsHidden) {
    TempDir dir;
    dir.write("b.txt", "bb");
    dir.write("A.txt", "a");
    dir.write("a/c.txt", "ccc");
    dir.write(".hidden", "h");
    dir.write(".git/config", "x");
    dir.write("a/.cache/deep/x.txt", "x");
    setMtime(dir / "A.txt", 1600000000, 0);
    setMtime(dir / "a/c.txt", 1700000000, 900000000);
    setMtime(dir / "b.txt", 1800000000, 1);

    const std::vector<SyncRemoteFile> expected = {
        {"A.txt", "A.txt", 1, 1600000000},
        {"a/c.txt", "c.txt", 3, 1700000000},
        {"b.txt", "b.txt", 2, 1800000000},
    };
    EXPECT_EQ(listed(dir.path()), expected);
}

TEST(ListFolder, OrderIsCodePointOrderOfNfcForm) {
    TempDir dir;
    const std::string decomposed = "e\xCC\x81x.txt"; // e + COMBINING ACUTE: NFC is U+00E9
    for (const std::string& name :
         {std::string("file9"), std::string("file10"), std::string("a.txt"), std::string("B.txt"),
          std::string("a/z.txt"), std::string("f.txt"), decomposed, std::string("\xC3\xA9.txt")})
        dir.write(name, "");
    EXPECT_EQ(paths(listed(dir.path())),
              (std::vector<std::string>{"B.txt", "a.txt", "a/z.txt", "f.txt", "file10", "file9",
                                        "\xC3\xA9.txt", decomposed}));
}

// Directories are read by several threads; paths equal in NFC must still come in walk order.
TEST(ListFolder, WideTreeKeepsTheWalkOrderOfEqualPaths) {
    TempDir dir;
    const std::string composed = "\xC3\xA9", decomposed = "e\xCC\x81";
    constexpr int pairs = 40;
    for (int i = 0; i < pairs; ++i)
        for (const auto& accent : {composed, decomposed})
            for (const char* file : {"/x", "/s/y", "/s/t/z"})
                dir.write(accent + std::to_string(i) + file, "");

    std::vector<std::string> enumerated; // the root's own order
    DIR* root = ::opendir(dir.path().c_str());
    ASSERT_NE(root, nullptr);
    while (const dirent* entry = ::readdir(root))
        enumerated.emplace_back(entry->d_name);
    ::closedir(root);
    auto walkedFirst = [&](int i) {
        const auto at = [&](const std::string& name) {
            return std::find(enumerated.begin(), enumerated.end(), name) - enumerated.begin();
        };
        const auto n = std::to_string(i);
        return at(composed + n) < at(decomposed + n) ? composed + n : decomposed + n;
    };

    const auto files = paths(listed(dir.path()));
    ASSERT_EQ(files.size(), std::size_t{pairs * 6});
    for (std::size_t k = 0; k < files.size(); k += 2) {
        const auto i = std::stoi(files[k].substr(files[k].starts_with(composed) ? 2 : 3));
        const std::string first = walkedFirst(i);
        const std::string second =
            first.starts_with(composed) ? decomposed + first.substr(2) : composed + first.substr(3);
        const std::string rest = files[k].substr(files[k].find('/'));
        EXPECT_EQ(files[k], first + rest) << k;
        EXPECT_EQ(files[k + 1], second + rest) << k;
    }
}

// Long lists are sorted in two halves on two threads and merged: equal paths must keep their
// order across the halves too.
TEST(SortByNfcPath, LongListsStayStable) {
    const std::string composed = "\xC3\xA9", decomposed = "e\xCC\x81";
    for (const bool ascii : {true, false}) {
        std::vector<SyncRemoteFile> files;
        std::mt19937 random(7);
        for (int i = 0; i < 30000; ++i) {
            const auto n = std::to_string(random() % 5000);
            const std::string stem = ascii ? "d" : (i % 2 ? composed : decomposed);
            // `size` records the input position, so ties can be checked.
            files.push_back({stem + n + "/f", "f", i, 0});
        }
        sortByNfcPath(files);
        auto key = [&](const std::string& path) {
            return path.starts_with(decomposed) ? composed + path.substr(decomposed.size()) : path;
        };
        for (std::size_t i = 1; i < files.size(); ++i) {
            const auto before = key(files[i - 1].path), after = key(files[i].path);
            ASSERT_LE(before, after) << i;
            if (before == after) {
                ASSERT_LT(files[i - 1].size, files[i].size) << i;
            }
        }
    }
}

TEST(ListFolder, ListsOnlyRegularFilesAndNeverFollowsLinks) {
    TempDir outside;
    outside.write("secret.txt", "s");
    TempDir dir;
    dir.write("real/inner.txt", "i");
    dir.write("empty.txt", "");
    fs::create_symlink(dir / "real/inner.txt", dir / "link-in.txt");
    fs::create_symlink(outside / "secret.txt", dir / "link-out.txt");
    fs::create_directory_symlink(outside.path(), dir / "dir-link");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    dir.write(std::string("bad-\xFF.txt"), "not UTF-8");
    setMtime(dir / "empty.txt", 100, 0);
    setMtime(dir / "real/inner.txt", 200, 0);

    const std::vector<SyncRemoteFile> expected = {
        {"empty.txt", "empty.txt", 0, 100},
        {"real/inner.txt", "inner.txt", 1, 200},
    };
    EXPECT_EQ(listed(dir.path()), expected);
}

TEST(ListFolder, MtimeIsTruncatedTowardZero) {
    TempDir dir;
    struct Case {
        time_t seconds;
        long nanoseconds;
        std::int64_t expected;
    };
    // -1.9 s is stored as -2 s + 0.1 s.
    const Case cases[] = {{-2, 100000000, -1}, {1, 900000000, 1}, {-5, 0, -5}, {0, 0, 0}};
    for (const auto& c : cases) {
        auto file = dir.write("f.txt", "");
        setMtime(file, c.seconds, c.nanoseconds);
        EXPECT_EQ(listed(dir.path()).at(0).mtime, c.expected) << c.seconds << "." << c.nanoseconds;
    }
}

TEST(ListFolder, RootIsResolvedAndMissingRootIsEmpty) {
    TempDir dir;
    dir.write("Share/x.txt", "x");
    fs::create_directory_symlink(dir / "Share", dir / "via-link");
    EXPECT_EQ(paths(listed(dir / "via-link")), std::vector<std::string>{"x.txt"});
    EXPECT_EQ(paths(listed(dir / "via-link/")), std::vector<std::string>{"x.txt"});
    EXPECT_TRUE(listed(dir / "missing").empty());
    EXPECT_TRUE(listed(dir / "Share/x.txt").empty());
    TempDir empty;
    EXPECT_TRUE(listed(empty.path()).empty());
}

// Runs `check` in a child process, as an ordinary user when the tests run as root (whom
// permissions never stop), and gives its exit status; nothing when it did not exit normally.
std::optional<int> inChild(const std::function<int()>& check) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(90);
        ::_exit(check());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return std::nullopt;
    return WEXITSTATUS(status);
}

// Opens descriptors until none is left, then frees `spare` of them.
std::vector<int> exhaustDescriptors(int spare) {
    const struct rlimit low = {64, 64};
    ::setrlimit(RLIMIT_NOFILE, &low);
    std::vector<int> held;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        held.push_back(fd);
    for (int i = 0; i < spare && !held.empty(); ++i) {
        ::close(held.back());
        held.pop_back();
    }
    return held;
}

// A folder the ordinary user of inChild may walk.
void openToEveryone(const fs::path& top) {
    ::chmod(top.c_str(), 0755);
    for (const auto& entry : fs::recursive_directory_iterator(top))
        ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
}

TEST(ListFolder, SubfolderThatCannotBeOpenedForLackOfDescriptorsFailsTheListing) {
    TempDir dir;
    dir.write("top.txt", "t");
    dir.write("a/b/c/d/deep.txt", "d");
    openToEveryone(dir.path());
    const auto status = inChild([root = dir.path()] {
        // One descriptor: the root opens, "a" cannot.
        const auto held = exhaustDescriptors(1);
        const auto result = listFolder(root);
        const auto* error = std::get_if<ListingError>(&result);
        if (!error)
            return 1;
        // The value alone: the sanitizers' checks of a category's virtual call need descriptors.
        return error->code.value() == EMFILE ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: a partial list was returned as a success";
}

// A folder where files come and go while it is listed (a download folder, a camera import): an
// entry removed between the directory read and its attributes is left out, never a failure.
TEST(ListFolder, FilesThatComeAndGoWhileListingAreLeftOutNotAFailure) {
    TempDir dir;
    dir.write("Share/stable/keep.txt", "keep");
    fs::create_directories(dir / "Share/churn");
    std::atomic<bool> done{false};
    std::thread churn([&] {
        for (unsigned i = 0; !done; ++i) {
            const auto file = dir / "Share/churn" / ("f" + std::to_string(i % 300));
            if (i / 300 % 2 == 0)
                std::ofstream(file) << "x";
            else
                fs::remove(file);
        }
    });
    int failures = 0;
    for (int round = 0; round < 300; ++round) {
        const auto result = listFolder(dir / "Share");
        const auto* files = std::get_if<std::vector<SyncRemoteFile>>(&result);
        if (!files) {
            ++failures;
            continue;
        }
        EXPECT_TRUE(std::any_of(files->begin(), files->end(), [](const SyncRemoteFile& f) {
            return f.path == "stable/keep.txt";
        }));
    }
    done = true;
    churn.join();
    EXPECT_EQ(failures, 0);
}

TEST(ListFolder, UnreadableSubfolderIsSkipped) {
    TempDir dir;
    dir.write("open/x.txt", "x");
    dir.write("closed/y.txt", "y");
    openToEveryone(dir.path());
    ::chmod((dir / "closed").c_str(), 0);
    const auto status = inChild([root = dir.path()] {
        const auto result = listFolder(root);
        const auto* files = std::get_if<std::vector<SyncRemoteFile>>(&result);
        if (!files)
            return 1;
        return files->size() == 1 && (*files)[0].path == "open/x.txt" ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
}

} // namespace
} // namespace tandrel
