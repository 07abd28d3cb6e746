// tandreld refuses to start, and touches nothing, when its settings cannot be kept safely.
#include "support/DaemonProcess.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tandrel::test;
namespace fs = std::filesystem;

namespace {

// `program` is the path of the daemon to run; another user runs a copy it can reach.
std::string daemonCommand(const fs::path& program = binDir() / "tandreld") {
    // The bound only turns a hang into a failure; a correct start-up refusal is immediate.
    return "timeout 60 " + program.string();
}

// What a file system entry is, without following a link: enough to see that it was left alone.
std::string fingerprint(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "missing";
    return std::to_string(st.st_mode) + ":" + std::to_string(st.st_ino) + ":" +
           std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(SettingsStart, AFileThatCannotBeReadStopsTheStartAndIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> make;
        const char* says;
        bool needsOrdinaryUser = false;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is not a regular file"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "is not a regular file"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "is not a regular file"},
        {"a link that loops", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "cannot be read"},
        {"a file too large",
         [](const fs::path& f) {
             std::ofstream(f) << "{\"port\": 1}";
             fs::resize_file(f, 17 * 1024 * 1024);
         },
         "is larger than 16 MiB"},
        {"a file without read permission",
         [](const fs::path& f) {
             std::ofstream(f) << "{\"serverId\": \"KEEP\"}";
             fs::permissions(f, fs::perms::none);
         },
         "cannot be read (Permission denied)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsOrdinaryUser && ::geteuid() == 0)
            continue; // permissions never stop root
        DaemonProcess daemon;
        const fs::path file = daemon.settingsFile();
        fs::create_directories(file.parent_path());
        fs::permissions(file.parent_path(), fs::perms::owner_all);
        c.make(file);
        const auto before = fingerprint(file);
        const auto folderBefore = entries(file.parent_path());

        const auto result = daemon.run(daemonCommand());
        EXPECT_EQ(result.exitCode, 1) << result.out;
        EXPECT_NE(result.out.find("The settings file " + file.string() + " " + c.says),
                  std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find("Cannot start: "), std::string::npos) << result.out;
        EXPECT_EQ(fingerprint(file), before);
        EXPECT_EQ(entries(file.parent_path()), folderBefore);
    }
}

TEST(SettingsStart, ASettingsFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a folder of another user needs root";
    DaemonProcess daemon;
    const fs::path folder = daemon.settingsFile().parent_path();
    fs::create_directories(folder);
    std::ofstream(daemon.settingsFile()) << R"({"folderPath": "/etc"})";
    ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
    const auto before = fingerprint(daemon.settingsFile());

    const auto result = daemon.run(daemonCommand());
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_NE(result.out.find(folder.string() + " is not a folder owned by this user"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(fingerprint(daemon.settingsFile()), before);
}

// As dotfile managers such as GNU stow leave it: the settings folder a link to a private folder
// of this user elsewhere.
TEST(SettingsStart, ASettingsFolderThatIsALinkIsFollowed) {
    DaemonProcess daemon;
    const fs::path link = daemon.settingsFile().parent_path();
    const fs::path target = daemon.dir() / "dotfiles/tandrel";
    fs::create_directories(target);
    fs::permissions(target, fs::perms::owner_all);
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink("../dotfiles/tandrel", link);
    ASSERT_TRUE(daemon.start()) << daemon.stderrText();

    const fs::path shared = daemon.dir() / "shared";
    fs::create_directories(shared);
    EXPECT_EQ(daemon.ctl("share " + shared.string()).exitCode, 0) << daemon.stderrText();
    std::ifstream stored(target / "settings.json");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(stored), {}).find(shared.string()),
              std::string::npos);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_all);
    EXPECT_EQ(daemon.stop(), 0) << daemon.stderrText();
}

TEST(SettingsStart, WithoutHomeTheHomeOfThePasswordDatabaseIsUsedOrTheStartRefused) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "running as another user needs root";
    // nobody's home in the password database is a folder nobody cannot make.
    DaemonProcess daemon;
    // nobody gets a runtime folder it can reach, and a copy of the program, wherever the build
    // is, so that the start gets as far as the settings.
    ::chmod(daemon.dir().path().c_str(), 0755);
    const fs::path runtime = daemon.dir() / "nobody-run";
    fs::create_directories(runtime);
    ASSERT_EQ(::chown(runtime.c_str(), 65534, 65534), 0);
    const auto result =
        daemon.run("env -u HOME -u XDG_CONFIG_HOME XDG_RUNTIME_DIR=" + runtime.string() +
                   " setpriv --reuid=65534 --regid=65534 --clear-groups " +
                   daemonCommand(programForAnyUser("tandreld")));
    EXPECT_EQ(result.exitCode, 1) << result.out;
    EXPECT_NE(
        result.out.find("Cannot keep the settings: cannot create /nonexistent/.config/tandrel"),
        std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("/tmp/tandrel/"), std::string::npos) << result.out;
}

// A key of another version, however large or deep, never keeps the next start from reading the
// settings the daemon wrote.
TEST(SettingsStart, AFileTheDaemonWroteAlwaysStartsItAgain) {
    std::string deep;
    for (int i = 0; i < 300000; ++i)
        deep += "{\"a\":";
    deep += "1" + std::string(300000, '}');
    std::string array = "[0";
    for (int i = 0; i < 3 * 1024 * 1024; ++i)
        array += ",0";
    array += "]";
    for (const auto& [name, foreign] : std::vector<std::pair<const char*, std::string>>{
             {"a 5.9 MiB array", array},
             {"an object 4,000 deep", deep.substr(5 * (300000 - 4000), 5 * 4000 + 1 + 4000)},
             {"an object 300,000 deep", deep}}) {
        SCOPED_TRACE(name);
        DaemonProcess daemon;
        daemon.settings["future"] = foreign;
        ASSERT_TRUE(daemon.start()) << daemon.stderrText();
        EXPECT_EQ(daemon.stop(), 0);
        EXPECT_LT(fs::file_size(daemon.settingsFile()), 16u * 1024 * 1024);

        // Started again on the file it wrote, not on one the test makes.
        const auto serverId = daemon.run("cat " + daemon.settingsFile().string()).out;
        daemon.settings.clear();
        ASSERT_TRUE(daemon.start()) << daemon.stderrText();
        EXPECT_EQ(daemon.ctl("status").exitCode, 0);
        EXPECT_EQ(daemon.stop(), 0);
        EXPECT_EQ(daemon.run("cat " + daemon.settingsFile().string()).out, serverId);
    }
}

TEST(SettingsStart, ASettingsFolderThatCannotBeOpenedIsReportedOnce) {
    DaemonProcess daemon;
    const auto notAFolder = daemon.dir() / "config-file";
    std::ofstream(notAFolder) << "";
    const auto result =
        daemon.run("env XDG_CONFIG_HOME=" + notAFolder.string() + " " + daemonCommand());
    EXPECT_EQ(result.exitCode, 1) << result.out;
    const std::string said = "Cannot keep the settings: cannot open " +
                             (notAFolder / "tandrel").string() + ": Not a directory.";
    const auto first = result.out.find(said);
    ASSERT_NE(first, std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(said, first + 1), std::string::npos) << result.out;
}
