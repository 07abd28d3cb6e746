/*
 * Checks how an AutostartEntry turns a file path and a program path into a desktop entry on disk,
 * and how it reads its state back. Tests that touch the disk work in a temporary folder of their
 * own. enable() and disable() return an optional string in which nullopt means success and a value
 * describes the failure, while isEnabled() is judged against what the file holds.
 */
#include "app/AutostartEntry.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace tandrel;

namespace {
std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(AutostartEntry, EnableWritesEntryAndDisableRemovesIt) {
    test::TempDir dir;
    const AutostartEntry entry(dir / "autostart/tandrel.desktop", "/opt/tandrel/bin/tandrel");
    EXPECT_FALSE(entry.isEnabled());

    EXPECT_EQ(entry.enable(), std::nullopt);
    EXPECT_TRUE(entry.isEnabled());
    const auto text = read(entry.file());
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("Type=Application\n"), std::string::npos);
    EXPECT_NE(text.find("Exec=\"/opt/tandrel/bin/tandrel\"\n"), std::string::npos);

    EXPECT_EQ(entry.disable(), std::nullopt);
    EXPECT_FALSE(entry.isEnabled());
    EXPECT_FALSE(std::filesystem::exists(entry.file()));
    EXPECT_EQ(entry.disable(), std::nullopt) << "removing an absent entry is no failure";
}

TEST(AutostartEntry, ExecQuotesTheProgramPath) {
    test::TempDir dir;
    // Two layers of escaping add up here: quoting inside Exec puts a backslash before a special
    // character, then the desktop entry string rules double each backslash. So $ becomes \$ and
    // lands in the file as \\$, while a single backslash becomes two and lands as four. A space
    // needs the quotes alone.
    const struct {
        std::string program;
        std::string exec;
    } cases[] = {
        {"/home/a b/tandrel", "Exec=\"/home/a b/tandrel\""},
        {"/x/$HOME\"q`", "Exec=\"/x/\\\\$HOME\\\\\"q\\\\`\""},
        {"/x\\y", "Exec=\"/x\\\\\\\\y\""},
    };
    for (const auto& c : cases) {
        const AutostartEntry entry(dir / "tandrel.desktop", c.program);
        EXPECT_NE(entry.contents().find(c.exec + "\n"), std::string::npos) << c.program << "\n"
                                                                           << entry.contents();
    }
}

TEST(AutostartEntry, StateIsReadBackFromTheEntry) {
    test::TempDir dir;
    // Hidden=true or the GNOME key set to false switches the entry off. The last case stays on
    // because its Hidden line belongs to another group, so a plain text search for the key would
    // fail here.
    const struct {
        std::string content;
        bool enabled;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=tandrel\n", true},
        {"[Desktop Entry]\nExec=tandrel\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=tandrel\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nExec=tandrel\n[Desktop Action x]\nHidden=true\n", true},
    };
    for (const auto& c : cases) {
        const AutostartEntry entry(dir.write("tandrel.desktop", c.content), "tandrel");
        EXPECT_EQ(entry.isEnabled(), c.enabled) << c.content;
    }
}

TEST(AutostartEntry, FailureIsDescribed) {
    test::TempDir dir;
    // The autostart folder's place is taken by a file.
    dir.write("autostart", "");
    const AutostartEntry entry(dir / "autostart/tandrel.desktop", "tandrel");
    const auto failure = entry.enable();
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find((dir / "autostart").string()), std::string::npos) << *failure;
    EXPECT_FALSE(entry.isEnabled());
}

TEST(AutostartEntry, StandardEntryFollowsXdgConfigHome) {
    test::TempDir dir;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(AutostartEntry::standard().file(), dir / "autostart/tandrel.desktop");
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    ::setenv("HOME", dir.path().c_str(), 1);
    EXPECT_EQ(AutostartEntry::standard().file(), dir / ".config/autostart/tandrel.desktop");
}

// What standard() gives a user without a config home: nothing is written anywhere else instead.
TEST(AutostartEntry, AnEntryWithoutAFileIsOffAndSaysWhyItCannotChange) {
    const AutostartEntry entry({}, "tandrel");
    EXPECT_FALSE(entry.isEnabled());
    // Both calls run, enable() first, while the list is built, before the loop body checks either
    // result.
    for (const auto& failure : {entry.enable(), entry.disable()}) {
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find("No folder for the autostart entry"), std::string::npos)
            << *failure;
    }
}
