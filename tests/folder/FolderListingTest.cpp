#include "folder/FolderListing.h"
#include "folder/RemoteFileJson.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utf8proc.h>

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

// Each directory is put in order on its own: the names around '/' and the NFC forms must still
// give the order of the whole paths.
TEST(ListFolder, TrickyNamesComeInTheOrderOfTheirWholeNfcPaths) {
    TempDir dir;
    const std::string composed = "\xC3\xA9", decomposed = "e\xCC\x81";
    const std::vector<std::string> expected = {"B",
                                               "b!",
                                               "b-x",
                                               "b.txt",
                                               "b/c d",
                                               "b/c-x",
                                               "b/c.txt",
                                               "b/c/d.txt",
                                               "b/c/d/e/f/g.txt",
                                               "b/c0",
                                               "b0",
                                               "ba",
                                               "e",
                                               "f",
                                               "f-",
                                               "f.d/x",
                                               "g/ex",
                                               "g/" + decomposed + "x",
                                               "g/" + composed + "y",
                                               composed,
                                               decomposed + "/z"};
    std::vector<std::string> shuffled = expected;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
    for (const auto& path : shuffled)
        dir.write(path, "");
    EXPECT_EQ(paths(listed(dir.path())), expected);
}

// The NFC form of a path, as the listing compares it.
std::string nfc(const std::string& text) {
    auto* out = utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str()));
    std::string result(reinterpret_cast<const char*>(out));
    std::free(out);
    return result;
}

// A random tree of short names from the characters that order around '/' and of accents in both
// forms: the listing holds every file once, in NFC order.
TEST(ListFolder, RandomTreeOfTrickyNamesIsInNfcOrder) {
    TempDir dir;
    const std::vector<std::string> pieces = {"a", "A", ".", "-", " ", "0", "\xC3\xA9", "e\xCC\x81"};
    std::mt19937 random(5);
    std::set<std::string> made;
    for (int i = 0; i < 400; ++i) {
        std::string path;
        const int depth = static_cast<int>(random() % 4);
        for (int level = 0; level <= depth; ++level) {
            std::string name = "a";
            for (int length = static_cast<int>(random() % 3); length >= 0; --length)
                name += pieces[random() % pieces.size()];
            path += (level ? "/" : "") + name;
        }
        // A name both file and directory cannot be made: such paths are left out.
        std::error_code ec;
        fs::create_directories((dir / path).parent_path(), ec);
        if (ec || fs::is_directory(dir / path))
            continue;
        std::ofstream(dir / path).put('x');
        made.insert(path);
    }
    const auto files = paths(listed(dir.path()));
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), made);
    ASSERT_EQ(files.size(), made.size());
    for (std::size_t i = 1; i < files.size(); ++i)
        ASSERT_LE(nfc(files[i - 1]), nfc(files[i])) << files[i - 1] << " | " << files[i];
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

// The JSON of a listing as walkFolder measured it and as it is written.
TEST(WalkFolder, MeasuresTheJsonItsFilesTake) {
    TempDir dir;
    for (const char* name : {"plain.txt", "quote\"back\\slash", "tab\tline\nbell\x07",
                             "caf\xC3\xA9/e\xCC\x81t\xC3\xA9", "a/b/c/deep.dat"})
        dir.write(name, "12345");
    setMtime(dir / "plain.txt", -100, 0);

    auto walked = walkFolder(dir.path(), std::numeric_limits<std::size_t>::max());
    auto* folder = std::get_if<WalkedFolder>(&walked);
    ASSERT_NE(folder, nullptr);
    std::string written;
    appendRemoteFilesJson(written, listed(dir.path()));
    EXPECT_EQ(folder->count(), 5u);
    EXPECT_EQ(folder->jsonBytes(), written.size());
}

// A folder whose JSON would pass the limit gives its count alone; past the limit the walk keeps
// nothing and reads no file's attributes, so files it could not examine count all the same.
TEST(WalkFolder, FolderOverTheLimitGivesItsCountWithoutBeingBuilt) {
    TempDir dir;
    dir.write("top.txt", "t");
    for (const char* name : {"locked/x.txt", "locked/y.txt", "open/z.txt"})
        dir.write(name, "x");
    openToEveryone(dir.path());
    // Readable but not searchable: its names can be read, their attributes cannot.
    ::chmod((dir / "locked").c_str(), 0444);
    const auto status = inChild([root = dir.path()] {
        struct Case {
            std::size_t limit;
            int expected; // 0: too many, with the count of all four; 1: the walk failed
        };
        for (const Case c : {Case{0, 0}, Case{1, 0}, Case{std::size_t(1) << 40, 1}}) {
            const auto walked = walkFolder(root, c.limit);
            if (c.expected == 0) {
                const auto* tooMany = std::get_if<TooManyFiles>(&walked);
                if (!tooMany || tooMany->count != 4)
                    return 10 + static_cast<int>(c.limit);
            } else {
                const auto* error = std::get_if<ListingError>(&walked);
                if (!error || error->code.value() != EACCES)
                    return 20;
            }
        }
        return 0;
    });
    EXPECT_EQ(status, 0);

    // The limit is the JSON's own length: one byte less is too many.
    ::chmod((dir / "locked").c_str(), 0755);
    std::string written;
    appendRemoteFilesJson(written, listed(dir.path()));
    const auto exact = walkFolder(dir.path(), written.size());
    ASSERT_TRUE(std::holds_alternative<WalkedFolder>(exact));
    EXPECT_EQ(std::get<WalkedFolder>(exact).jsonBytes(), written.size());
    const auto over = walkFolder(dir.path(), written.size() - 1);
    ASSERT_TRUE(std::holds_alternative<TooManyFiles>(over));
    EXPECT_EQ(std::get<TooManyFiles>(over).count, 4u);
}

} // namespace
} // namespace tandrel
