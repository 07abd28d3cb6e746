/*
 * Keeps the file that makes the desktop open the tray app at login, and holds no separate flag for
 * the choice. standard() picks the program and the path, enable() writes contents() there,
 * disable() deletes it, and isEnabled() parses it again on each call. The methods share just the
 * two fields set at construction, so they can be called in any order.
 */
#include "app/AutostartEntry.h"

#include "core/UserDirectories.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace tandrel {

namespace {
constexpr const char* trayProgram = "tandrel";
constexpr const char* noFolder =
    "No folder for the autostart entry: set HOME or XDG_CONFIG_HOME to a folder of this user.";

// The desktop-entry Exec rules: the program as one quoted argument, with the characters that stay
// special inside quotes escaped, then the whole value escaped as a desktop-entry string.
std::string execValue(const std::string& program) {
    // For /opt/a$b/tandrel the first pass gives "/opt/a\$b/tandrel", quotes included, and the
    // second doubles the backslash, giving \\$. With the passes swapped, the backslashes added for
    // quoting would stay unescaped in the file.
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else
            value += c;
    }
    return value;
}

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r");
    const auto last = text.find_last_not_of(" \t\r");
    // Blank text has no character to keep, and substr would throw if it were given npos.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}
} // namespace

AutostartEntry::AutostartEntry(std::filesystem::path file, std::string executable)
    : file_(std::move(file)), executable_(std::move(executable)) {}

AutostartEntry AutostartEntry::standard() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The bare name stays in use when the link cannot be read or no executable of that name sits
    // beside this program.
    std::string executable = trayProgram;
    if (!error) {
        const auto sibling = self.parent_path() / trayProgram;
        if (::access(sibling.c_str(), X_OK) == 0)
            executable = sibling.string();
    }
    const auto config = UserDirectories().configHome();
    return AutostartEntry(
        config ? *config / "autostart" / "tandrel.desktop" : std::filesystem::path(), executable);
}

std::string AutostartEntry::contents() const {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tandrel\n"
           "Comment=Share a folder with paired iPhone and iPad devices\n"
           "Exec=" +
           execValue(executable_) +
           "\n"
           "Icon=tandrel\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEntry::isEnabled() const {
    // An empty path fails to open too, so an entry without a file reads as off.
    std::ifstream in(file_);
    if (!in)
        return false;
    bool inMainGroup = false;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Keys count only below this header; those in another group, or before any header, are
            // skipped.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inMainGroup || equals == std::string::npos)
            continue;
        const auto key = trimmed(line.substr(0, equals));
        const auto value = trimmed(line.substr(equals + 1));
        // The first match decides and values are compared exactly. An entry with neither key is
        // on.
        if ((key == "Hidden" && value == "true") ||
            (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return false;
    }
    return true;
}

std::optional<std::string> AutostartEntry::enable() const {
    if (file_.empty())
        return std::string(noFolder);
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    if (error)
        return "Could not create " + file_.parent_path().string() + ": " + error.message();
    // Written beside the entry and renamed over it, so the desktop never reads half an entry.
    auto temporary = file_;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << contents();
        // Flushing brings a write failure, such as a full disk, into the stream's state before the
        // check. The block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            return "Could not write " + file_.string() + ".";
        }
    }
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        // A second code keeps the rename's own error for the message below.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "Could not write " + file_.string() + ": " + error.message();
    }
    return std::nullopt;
}

std::optional<std::string> AutostartEntry::disable() const {
    if (file_.empty())
        return std::string(noFolder);
    std::error_code error;
    // Removing a file that is not there sets no error, so disabling twice succeeds.
    std::filesystem::remove(file_, error);
    if (error)
        return "Could not remove " + file_.string() + ": " + error.message();
    return std::nullopt;
}

} // namespace tandrel
