// Every program answers --help and --version and refuses what it does not know, before it opens,
// binds or creates anything.
#include "support/DaemonProcess.h"
#include "support/TempDir.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

using namespace tandrel::test;
namespace fs = std::filesystem;

namespace {

// Runs the built programs as child processes and checks exit code, standard output and standard
// error separately, then that the home, config and runtime folders they were given are still
// empty. Both tests make those folders in a fresh temporary directory, call runIn() and then
// entries(). The first works through a table of arguments for each program that was built; the
// second starts the tray app with no display.
struct Output {
    // Stays -1 when the pipe cannot be opened or the program dies from a signal; no test expects
    // that value, so both count as failures.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program arguments` with HOME, XDG folders and no display of its own under `dir`.
Output runIn(const TempDir& dir, const std::string& program, const std::string& arguments) {
    // A shell splits this line into words, so "--json --bogus" arrives as two arguments and "" as
    // none. Standard error goes to a file directly in `dir`, outside the three folders that must
    // stay empty.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=" + (dir / "home").string() +
        " XDG_CONFIG_HOME=" + (dir / "config").string() +
        " XDG_RUNTIME_DIR=" + (dir / "run").string() + " " + (binDir() / program).string() + " " +
        arguments + " 2>" + (dir / "stderr").string();
    Output result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> chunk{};
    // Reads to the end before pclose(), so a program with much output cannot block on a full pipe
    // while it is being waited for.
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        result.out.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream err;
    err << std::ifstream(dir / "stderr").rdbuf();
    result.err = err.str();
    return result;
}

// Lists nested entries too, relative to `folder`. The folder must exist, or the iterator throws.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder));
    return names;
}

} // namespace

TEST(Arguments, HelpAndVersionAnswerAndUnknownArgumentsAreRefusedBeforeAnythingStarts) {
    enum class Says { usageOnStdout, versionOnStdout, usageOnStderr };
    struct Case {
        const char* arguments;
        int exitCode;
        Says says;
        // Null means the case runs for every program: tandrelctl gets all 12 cases, the other two
        // get 7 each.
        const char* onlyFor = nullptr; // a program's own commands
    };
    const std::vector<Case> cases = {
        {"--help", 0, Says::usageOnStdout},
        {"-h", 0, Says::usageOnStdout},
        {"--version", 0, Says::versionOnStdout},
        {"--bogus", 2, Says::usageOnStderr},
        {"-x", 2, Says::usageOnStderr},
        {"--help=yes", 2, Says::usageOnStderr},
        {"--json --bogus", 2, Says::usageOnStderr, "tandrelctl"},
        {"", 2, Says::usageOnStderr, "tandrelctl"},
        {"bogus", 2, Says::usageOnStderr},
        {"code --bogus", 2, Says::usageOnStderr, "tandrelctl"},
        {"revoke", 2, Says::usageOnStderr, "tandrelctl"},
        {"status extra", 2, Says::usageOnStderr, "tandrelctl"},
    };
    int programsRun = 0;
    for (const std::string program : {"tandreld", "tandrelctl", "tandrel"}) {
        // The tray app is not built without Qt (and in the sanitizer builds).
        if (!fs::exists(binDir() / program))
            continue;
        ++programsRun;
        for (const auto& c : cases) {
            if (c.onlyFor && program != c.onlyFor)
                continue;
            SCOPED_TRACE(program + " " + c.arguments);
            // A new directory for each case, so a leftover entry belongs to the case named in the
            // trace.
            TempDir dir;
            for (const char* folder : {"home", "config", "run"})
                fs::create_directory(dir / folder);
            fs::permissions(dir / "run", fs::perms::owner_all);

            const auto r = runIn(dir, program, c.arguments);
            EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
            switch (c.says) {
            case Says::usageOnStdout:
                EXPECT_TRUE(r.out.starts_with("usage: " + program + " ")) << r.out;
                EXPECT_EQ(r.err, "");
                break;
            case Says::versionOnStdout:
                EXPECT_EQ(r.out, program + " " + TANDREL_VERSION + "\n");
                EXPECT_EQ(r.err, "");
                break;
            case Says::usageOnStderr:
                EXPECT_EQ(r.out, "");
                // Searched for anywhere in the text, unlike the --help case, so other words may
                // come before the usage line.
                EXPECT_NE(r.err.find("usage: " + program + " "), std::string::npos) << r.err;
                break;
            }
            // No settings, no shared folder, no control socket.
            for (const char* folder : {"home", "config", "run"})
                EXPECT_TRUE(entries(dir / folder).empty()) << folder;
        }
    }
    // Without this, a build folder with no programs would skip everything and pass. Two allows for
    // a missing tray app.
    EXPECT_GE(programsRun, 2);
}

TEST(Arguments, WithoutADisplayTheTrayAppSaysSoInOneLine) {
    if (!fs::exists(binDir() / "tandrel"))
        GTEST_SKIP() << "the tray app is not built";
    TempDir dir;
    for (const char* folder : {"home", "config", "run"})
        fs::create_directory(dir / folder);
    fs::permissions(dir / "run", fs::perms::owner_all);
    const auto r = runIn(dir, "tandrel", "");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // Compared whole, so any further line on standard error fails the test.
    EXPECT_EQ(r.err, "tandrel: There is no display to show Tandrel on; tandreld shares the folder "
                     "without one.\n");
    for (const char* folder : {"home", "config", "run"})
        EXPECT_TRUE(entries(dir / folder).empty()) << folder;
}
