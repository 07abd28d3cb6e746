#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tandrel {

// Where this user's folders are, by the XDG base-directory rules: a variable counts only when it
// holds an absolute path, so an empty or relative one is passed over as if unset. Every program
// asks here, so the settings, the autostart entry, the default shared folder and the control
// socket agree on the same user.
class UserDirectories {
  public:
    // A variable's value; nothing when it is unset.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;
    // The home folder the password database gives this user; nothing when it gives none.
    using PasswordHome = std::function<std::optional<std::filesystem::path>()>;

    // This process: its environment, its entry in the password database and its user id.
    UserDirectories();
    UserDirectories(Environment environment, PasswordHome passwordHome, uid_t uid);

    // $HOME, else the home folder of the password database; nothing when neither names one.
    std::optional<std::filesystem::path> home() const;
    // $XDG_CONFIG_HOME, else .config in home(); nothing when there is neither. Never a shared
    // folder such as /tmp: what is kept here must stay this user's.
    std::optional<std::filesystem::path> configHome() const;
    // Tandrel's folder for sockets and locks: $XDG_RUNTIME_DIR/tandrel, or /tmp/tandrel-<uid> in
    // a session without a runtime folder. The instance makes it private before use (see
    // preparePrivateFolder) and clients trust it only when it is, since another user could make
    // the /tmp one first.
    std::filesystem::path runtimeFolder() const;

  private:
    std::optional<std::filesystem::path> absolute(const std::string& variable) const;

    Environment environment_;
    PasswordHome passwordHome_;
    uid_t uid_;
};

// This user's home folder from the password database; nothing when it has no entry or the entry
// names no absolute folder.
std::optional<std::filesystem::path> passwordHome();

} // namespace tandrel
