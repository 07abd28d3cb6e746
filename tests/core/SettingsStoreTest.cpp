/*
 * Checks the settings store both through its calls and through the file it leaves on disk. The
 * usual path is to set values through one store, then build a second store on the same file and
 * read them back, so a value held only in memory cannot pass. Stores come either from the
 * constructor, which can take a log callback, or from open(), which gives a store or the text of a
 * refusal. Other tests prepare a damaged, foreign or blocked path first and look at what is
 * logged, kept or dropped. Each test works in a temporary folder of its own, so their order does
 * not matter.
 */
#include "core/SettingsStore.h"
#include "support/TempDir.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tandrel;
using tandrel::test::TempDir;
namespace fs = std::filesystem;

namespace {
std::string slurp(const std::filesystem::path& p) {
    // Stream buffer iterators skip no whitespace, so the text can be compared byte for byte. A
    // file that cannot be opened gives an empty string.
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}
mode_t modeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // Drops the file type bits: a regular file's 0100600 becomes 0600.
    return st.st_mode & 0777;
}
} // namespace

TEST(SettingsStore, EveryTypeSurvivesAReload) {
    TempDir dir;
    const auto file = dir / "cfg/tandrel/settings.json";
    // A zero byte and bytes that are not UTF-8: a plain JSON string could not carry them
    // unchanged.
    const Bytes binary{0x00, 0xFF, 0x80, 0x41};
    const std::string json = R"([{"clientId":"a"}])";
    {
        SettingsStore store(file);
        store.set("folderPath", std::string("/home/ann/Tandrel"));
        store.set("port", std::int64_t{28765});
        store.set("showMenuBarIcon", false);
        store.set("blob", binary);
        store.set("pairedClients", Bytes(json.begin(), json.end()));
        store.set("revokedClientIds", std::vector<std::string>{"x", "y"});
    }
    // The first store is gone by now, so what follows comes from the file.
    SettingsStore store(file);
    EXPECT_EQ(store.text("folderPath"), "/home/ann/Tandrel");
    EXPECT_EQ(store.integer("port"), 28765);
    EXPECT_EQ(store.boolean("showMenuBarIcon"), false);
    EXPECT_EQ(store.bytes("blob"), binary);
    EXPECT_EQ(store.bytes("pairedClients"), Bytes(json.begin(), json.end()));
    EXPECT_EQ(store.textList("revokedClientIds"), (std::vector<std::string>{"x", "y"}));
    // Wrong types read as absent rather than as something else.
    EXPECT_FALSE(store.integer("folderPath"));
    // A number is not turned into "28765" for a caller that asks for text.
    EXPECT_FALSE(store.text("port"));
    EXPECT_FALSE(store.bytes("revokedClientIds"));
    // JSON stored as bytes stays readable by a person.
    EXPECT_NE(slurp(file).find(R"(\"clientId\")"), std::string::npos);
}

TEST(SettingsStore, WritesAPrivateFileInAPrivateFolderWithNoLeftovers) {
    TempDir dir;
    const auto file = dir / "tandrel/settings.json";
    SettingsStore store(file);
    store.set("k", std::string("v"));
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(modeOf(file.parent_path()), 0700u);
    std::size_t entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    // A temporary file left behind by the save would be a second entry.
    EXPECT_EQ(entries, 1u);
}

TEST(SettingsStore, UnparsableFileIsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    // The port can be made out by eye, but the trailing commas make the whole text invalid, so not
    // even that key may be taken from it.
    const auto file = dir.write("tandrel/settings.json", "{\"port\": 28765,,,");
    std::vector<std::string> lines;
    SettingsStore store(file, [&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(store.contains("port"));
    ASSERT_EQ(lines.size(), 1u);
    bool kept = false;
    // The end of the new name varies, so the file is found by its prefix; its content must be the
    // damaged text, unchanged.
    for (auto& e : std::filesystem::directory_iterator(file.parent_path()))
        if (e.path().filename().string().starts_with("settings.json.corrupt-"))
            kept = slurp(e.path()) == "{\"port\": 28765,,,";
    EXPECT_TRUE(kept);
}

// Found by fuzz/targets/PairingStoreFuzzer.cpp: a text that is not UTF-8 made the write throw
// out of set() with the lock held.
TEST(SettingsStore, TextThatIsNotUtf8LeavesItsKeyUnchanged) {
    TempDir dir;
    const auto file = dir / "settings.json";
    SettingsStore store(file);
    store.set("folderPath", std::string("/home/u/Share"));
    // One call with three keys, two of them holding a byte that is never valid in UTF-8 (0xFF and
    // 0xC0). Refusal is per key: the port in the same call is still stored.
    store.set({{"folderPath", std::string("/home/u/\xFF")},
               {"revokedClientIds", std::vector<std::string>{"a", "\xC0"}},
               {"port", std::int64_t{28765}}});
    EXPECT_EQ(store.text("folderPath"), "/home/u/Share");
    // One bad element refuses the whole list; "a" is not stored alone.
    EXPECT_FALSE(store.contains("revokedClientIds"));
    SettingsStore reloaded(file);
    EXPECT_EQ(reloaded.text("folderPath"), "/home/u/Share");
    EXPECT_EQ(reloaded.integer("port"), 28765);
}

TEST(SettingsStore, UnknownValuesSurviveRewrites) {
    TempDir dir;
    // A key this test never asks the store about, with a fraction and a null nested in it, types
    // that the store's getters used here do not offer.
    const auto file = dir.write("settings.json", R"({"future": {"x": [1.5, null]}})");
    {
        SettingsStore store(file);
        store.set("port", std::int64_t{1});
    }
    EXPECT_NE(slurp(file).find("1.5"), std::string::npos);
}

TEST(SettingsStore, ConcurrentWritersNeverLoseEachOthersKeys) {
    TempDir dir;
    const auto file = dir / "settings.json";
    {
        SettingsStore store(file);
        std::vector<std::thread> writers;
        // Four threads with 25 keys each, from w0-0 to w3-24. No two share a key, so a missing one
        // of the 100 means that one save overwrote another's.
        for (int t = 0; t < 4; ++t)
            writers.emplace_back([&, t] {
                for (int i = 0; i < 25; ++i)
                    store.set("w" + std::to_string(t) + "-" + std::to_string(i), std::int64_t{i});
            });
        for (auto& w : writers)
            w.join();
    }
    // Read back from disk: the last file written must hold the keys of all four threads, not just
    // those of the thread that saved last.
    SettingsStore reloaded(file);
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(reloaded.integer("w" + std::to_string(t) + "-" + std::to_string(i)), i);
}

TEST(SettingsStore, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    TempDir dir;
    // A file where the folder should be fails for root too, unlike permission bits.
    dir.write("blocked", "");
    // Declared before the store, whose log callback refers to it, so it is destroyed after the
    // store.
    std::vector<std::string> lines;
    SettingsStore store(dir / "blocked/tandrel/settings.json",
                        [&](const std::string& l) { lines.push_back(l); });
    store.set("a", std::int64_t{1});
    store.set("b", std::int64_t{2});
    EXPECT_EQ(store.integer("a"), 1);
    EXPECT_EQ(store.integer("b"), 2);
    // Both saves failed, but only the first of the run is logged.
    EXPECT_EQ(lines.size(), 1u);
    // The end of the run says how many failures went unlogged.
    std::filesystem::remove(dir / "blocked");
    // With the blocking file gone, this save can create the folders and ends the run of failures.
    store.set("c", std::int64_t{3});
    ASSERT_EQ(lines.size(), 2u);
    // "a" failed and was logged, "b" failed without a line, so the count is 1 and not 2.
    EXPECT_EQ(lines[1], "Settings saved again to " +
                            (dir / "blocked/tandrel/settings.json").string() +
                            " (failed saves not logged: 1)");
}

TEST(SettingsStore, OpenFollowsALinkAndChecksTheFolderItReachesWithoutChangingItsMode) {
    struct Case {
        const char* name;
        // Makes config/tandrel in `dir` and returns the folder it leads to.
        std::function<fs::path(const TempDir& dir)> make;
        mode_t mode; // of the folder reached, before and after
        const char* refusal = nullptr;
    };
    auto folder = [](const fs::path& path, mode_t mode) {
        fs::create_directories(path);
        // Set separately because the mode of a newly created folder is cut by the umask: with 022,
        // a 0777 folder would come out as 0755 and the case would test nothing.
        fs::permissions(path, static_cast<fs::perms>(mode));
        return path;
    };
    auto link = [&](const TempDir& dir, mode_t mode) {
        const auto target = folder(dir / "dotfiles/tandrel", mode);
        fs::create_directories(dir / "config");
        // A relative target is resolved from the link's own folder, so this is
        // config/../dotfiles/tandrel and not a path from the working directory.
        fs::create_directory_symlink("../dotfiles/tandrel", dir / "config/tandrel");
        return target;
    };
    // The refused cases are those with a write bit for group or others: 0770 & 0022 is 0020 and
    // 0757 & 0022 is 0002, while 0750 & 0022 is 0. Being readable by others is no reason to
    // refuse.
    const std::vector<Case> cases = {
        {"missing: made private", [](const TempDir& dir) { return dir / "config/tandrel"; }, 0700},
        {"a folder of this user others may read",
         [&](const TempDir& dir) { return folder(dir / "config/tandrel", 0750); }, 0750},
        {"a link to a private folder of this user",
         [&](const TempDir& dir) { return link(dir, 0700); }, 0700},
        {"a folder others may write",
         [&](const TempDir& dir) { return folder(dir / "config/tandrel", 0777); }, 0777,
         "can be written by other users"},
        {"a folder its group may write",
         [&](const TempDir& dir) { return folder(dir / "config/tandrel", 0770); }, 0770,
         "can be written by other users"},
        {"a link to a folder others may write", [&](const TempDir& dir) { return link(dir, 0757); },
         0757, "can be written by other users"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto reached = c.make(dir);
        const auto file = dir / "config/tandrel/settings.json";
        auto opened = SettingsStore::open(file);
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<std::string>(opened));
            EXPECT_EQ(std::get<std::string>(opened),
                      "Cannot keep the settings: " + file.parent_path().string() + " " + c.refusal +
                          ".");
            // A refusal comes before anything is written into the folder.
            EXPECT_FALSE(fs::exists(reached / "settings.json"));
        } else {
            // The streamed std::get runs only when the assertion fails; on success it would throw,
            // as the variant then holds the store.
            ASSERT_TRUE(std::holds_alternative<std::shared_ptr<SettingsStore>>(opened))
                << std::get<std::string>(opened);
            auto store = std::get<std::shared_ptr<SettingsStore>>(opened);
            // The result of set() tests false when the save succeeded.
            EXPECT_FALSE(store->set("port", std::int64_t{28765}));
            // Read through the folder reached rather than through the link, which shows that the
            // file landed in the link's target.
            EXPECT_EQ(SettingsStore(reached / "settings.json").integer("port"), 28765);
        }
        // For the missing folder this is the mode it was created with; for the others, the mode
        // they had before.
        EXPECT_EQ(modeOf(reached), c.mode);
    }
}

// Where the config home lies in a folder another user can write, the settings folder can be
// swapped for a link after it was checked. Saves still go to the folder that was checked: never
// into the link's target, whose mode stays as it was.
TEST(SettingsStore, SavesGoToTheCheckedFolderEvenWhenALinkTakesItsPlaceLater) {
    TempDir dir;
    const auto file = dir / "config/tandrel/settings.json";
    auto opened = SettingsStore::open(file);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<SettingsStore>>(opened));
    auto store = std::get<std::shared_ptr<SettingsStore>>(opened);
    ASSERT_FALSE(store->set("port", std::int64_t{1}));

    const auto project = dir.write("project/settings.json", "the project's own\n").parent_path();
    fs::permissions(project, static_cast<fs::perms>(0755));
    // A rename moves the name, not the folder itself: the one that was checked lives on as
    // config/checked, while the store's original path now leads into the project.
    fs::rename(dir / "config/tandrel", dir / "config/checked");
    fs::create_directory_symlink(project, dir / "config/tandrel");

    // The swap is no error for the store: the save succeeds, and the checks below show where it
    // went.
    EXPECT_FALSE(store->set("port", std::int64_t{2}));
    EXPECT_EQ(slurp(project / "settings.json"), "the project's own\n");
    EXPECT_EQ(modeOf(project), 0755u);
    EXPECT_EQ(SettingsStore(dir / "config/checked/settings.json").integer("port"), 2);
}

namespace {
// `depth` objects one inside the other, the innermost holding 1.
std::string nested(int depth) {
    // For depth 2 the loop writes {"a":{"a": and the rest adds 1 and two braces, giving
    // {"a":{"a":1}}.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    text += "1";
    text.append(static_cast<std::size_t>(depth), '}');
    return text;
}
// An array of `count` zeros, written compactly.
std::string zeros(std::size_t count) {
    // The first zero is already here, so the loop starts at 1: a count of 3 gives [0,0,0].
    std::string text = "[0";
    for (std::size_t i = 1; i < count; ++i)
        text += ",0";
    return text + "]";
}
} // namespace

// Whatever another version left in the file, the file this store writes is one the next start
// reads, and keeps every key this run knows.
TEST(SettingsStore, WhatItWritesItReadsAgainWithEveryKeyItKnows) {
    struct Case {
        const char* name;
        std::string foreign; // the raw JSON of an unknown key
        bool kept;
    };
    // The file's root object adds one level around the foreign value, so maxDepth - 1 nested
    // objects bring the file to exactly maxDepth, the deepest case that must be kept.
    const std::vector<Case> cases = {
        {"a small key of another version", R"({"x":[1.5,null]})", true},
        {"a 5.9 MiB array", zeros(3 * 1024 * 1024), false},
        {"an object 4,000 deep", nested(4000), false},
        {"an object 300,000 deep", nested(300000), false},
        {"an object as deep as kept", nested(SettingsStore::maxDepth - 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file =
            dir.write("settings.json", R"({"port": 40000, "future": )" + c.foreign + "}");
        std::vector<std::string> logs;
        {
            SettingsStore store(file, [&](const std::string& line) { logs.push_back(line); });
            // A foreign key too large or too deep to keep is not a failure to load: the port
            // beside it must still be read.
            EXPECT_FALSE(store.loadFailure());
            EXPECT_EQ(store.integer("port"), 40000);
            // Makes the store rewrite the file, with the foreign key either carried over or left
            // out.
            EXPECT_FALSE(store.set("folderPath", std::string("/home/u/Share")));
        }
        // Leaves 100 bytes for the other keys and the layout. Indenting a kept object by its depth
        // would go far beyond that.
        EXPECT_LE(fs::file_size(file), c.foreign.size() + 100);
        SettingsStore reloaded(file);
        EXPECT_FALSE(reloaded.loadFailure());
        EXPECT_EQ(reloaded.integer("port"), 40000);
        EXPECT_EQ(reloaded.text("folderPath"), "/home/u/Share");
        EXPECT_EQ(reloaded.contains("future"), c.kept);
        // Dropping the key is reported in one line; keeping it is silent.
        EXPECT_EQ(logs.size(), c.kept ? 0u : 1u);
        for (const auto& line : logs)
            EXPECT_NE(line.find("dropped the "), std::string::npos) << line;
    }
}

TEST(SettingsStore, AKeyThisRunReadsIsNeverDroppedHoweverLarge) {
    TempDir dir;
    const auto big = zeros(2 * 1024 * 1024);
    const auto file = dir.write("settings.json", R"({"list": )" + big + "}");
    {
        SettingsStore store(file);
        // The lookup comes before the save, so "list" is a key this run has read by the time the
        // file is rewritten.
        EXPECT_TRUE(store.contains("list"));
        store.set("port", std::int64_t{1});
    }
    SettingsStore reloaded(file);
    EXPECT_TRUE(reloaded.contains("list"));
    // A key a line: a person can still read and edit the file.
    EXPECT_EQ(slurp(file), "{\n\"list\": " + big + ",\n\"port\": 1\n}\n");
}
