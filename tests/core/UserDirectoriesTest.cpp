/*
 * Checks which home, configuration and runtime folders UserDirectories picks. A helper hands it
 * two lookups, one for variables and one for the password database, answered from each table row
 * instead of the machine running the tests. Each test walks its table and builds a fresh object
 * per row, so no row affects another.
 */
#include "core/UserDirectories.h"

#include <gtest/gtest.h>
#include <map>

using namespace tandrel;

namespace {

using Variables = std::map<std::string, std::string>;
using Path = std::optional<std::filesystem::path>;

// Both lambdas capture copies, so the returned object does not depend on the caller's arguments
// staying alive. The fixed 1000 is the number that ends "/tmp/tandrel-1000" in the runtime folder
// cases.
UserDirectories directories(const Variables& variables, Path passwordHome) {
    return UserDirectories(
        [variables](const std::string& name) -> std::optional<std::string> {
            // A variable set to "" is found and returned as an empty string, not as nullopt, so
            // the "empty" rows reach the code under test as set but empty.
            if (auto it = variables.find(name); it != variables.end())
                return it->second;
            return std::nullopt;
        },
        [passwordHome] { return passwordHome; }, 1000);
}

} // namespace

// A variable counts only when it names an absolute folder; empty and relative ones are unset.
TEST(UserDirectories, HomeAndConfigHomeFollowTheVariablesThenThePasswordDatabase) {
    // In the row "XDG_CONFIG_HOME relative", "cfg" is rejected, HOME is missing, so home is "/db"
    // and the configuration folder becomes "/db/.config".
    const struct {
        const char* name;
        Variables variables;
        Path passwordHome;
        Path home;
        Path configHome;
    } cases[] = {
        {"HOME", {{"HOME", "/home/ann"}}, "/db", "/home/ann", "/home/ann/.config"},
        {"HOME unset", {}, "/db", "/db", "/db/.config"},
        {"HOME empty", {{"HOME", ""}}, "/db", "/db", "/db/.config"},
        {"HOME relative", {{"HOME", "ann"}}, "/db", "/db", "/db/.config"},
        {"no home anywhere", {{"HOME", "ann"}}, std::nullopt, std::nullopt, std::nullopt},
        {"XDG_CONFIG_HOME",
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}},
         "/db",
         "/home/ann",
         "/cfg"},
        {"XDG_CONFIG_HOME without a home",
         {{"XDG_CONFIG_HOME", "/cfg"}},
         std::nullopt,
         std::nullopt,
         "/cfg"},
        {"XDG_CONFIG_HOME empty",
         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", ""}},
         "/db",
         "/home/ann",
         "/home/ann/.config"},
        {"XDG_CONFIG_HOME relative", {{"XDG_CONFIG_HOME", "cfg"}}, "/db", "/db", "/db/.config"},
        // Never a shared folder in place of a missing home: the settings would be open to others.
        {"XDG_CONFIG_HOME relative without a home",
         {{"XDG_CONFIG_HOME", "cfg"}},
         std::nullopt,
         std::nullopt,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto dirs = directories(c.variables, c.passwordHome);
        EXPECT_EQ(dirs.home(), c.home) << c.name;
        EXPECT_EQ(dirs.configHome(), c.configHome) << c.name;
    }
}

TEST(UserDirectories, RuntimeFolderIsInXdgRuntimeDirElseAFolderOfTheUserInTmp) {
    // "/run/user/1000" gains the subfolder "tandrel", while the fallback in /tmp carries the
    // user's number in its own name.
    const struct {
        Variables variables;
        std::filesystem::path runtime;
    } cases[] = {
        {{{"XDG_RUNTIME_DIR", "/run/user/1000"}}, "/run/user/1000/tandrel"},
        {{}, "/tmp/tandrel-1000"},
        {{{"XDG_RUNTIME_DIR", ""}}, "/tmp/tandrel-1000"},
        {{{"XDG_RUNTIME_DIR", "run"}}, "/tmp/tandrel-1000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(directories(c.variables, "/db").runtimeFolder(), c.runtime) << c.runtime;
}
