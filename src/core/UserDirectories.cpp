/*
 * Works out per-user folders from an environment lookup, a password-database lookup and a user id,
 * all handed in through the constructor. Nothing is cached: a call asks the lookups afresh, passes
 * variables through one absolute-path filter, and falls back from there, with the home folder
 * serving as the base of the config folder.
 */
#include "core/UserDirectories.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace tandrel {

namespace {
std::optional<std::string> processVariable(const std::string& name) {
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}
} // namespace

UserDirectories::UserDirectories() : UserDirectories(processVariable, passwordHome, ::getuid()) {}

UserDirectories::UserDirectories(Environment environment, PasswordHome passwordHome, uid_t uid)
    : environment_(std::move(environment)), passwordHome_(std::move(passwordHome)), uid_(uid) {}

std::optional<std::filesystem::path> UserDirectories::absolute(const std::string& variable) const {
    const auto value = environment_(variable);
    if (!value || value->empty() || value->front() != '/')
        return std::nullopt;
    return std::filesystem::path(*value);
}

std::optional<std::filesystem::path> UserDirectories::home() const {
    if (auto home = absolute("HOME"))
        return home;
    return passwordHome_();
}

std::optional<std::filesystem::path> UserDirectories::configHome() const {
    if (auto config = absolute("XDG_CONFIG_HOME"))
        return config;
    if (auto home = this->home())
        return *home / ".config";
    return std::nullopt;
}

std::filesystem::path UserDirectories::runtimeFolder() const {
    if (auto runtime = absolute("XDG_RUNTIME_DIR"))
        return *runtime / "tandrel";
    return std::filesystem::path("/tmp") / ("tandrel-" + std::to_string(uid_));
}

std::optional<std::filesystem::path> passwordHome() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it names no limit, so 16384 bytes is then the first guess.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the entry did not fit, so the buffer doubles, 16384 to 32768 and on, until a
    // try with 1 MiB or more has failed.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // found stays null both after an error and when the user has no entry.
    if (!found || !found->pw_dir || found->pw_dir[0] != '/')
        return std::nullopt;
    return std::filesystem::path(found->pw_dir);
}

} // namespace tandrel
