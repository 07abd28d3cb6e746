#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tandrel {

// The XDG autostart entry that opens the tray app at login. Whether login start is on is read back
// from the entry itself, so a change made by the desktop's own settings shows too.
class AutostartEntry {
  public:
    AutostartEntry(std::filesystem::path file, std::string executable);

    // The entry for the tray app: autostart/tandrel.desktop in the config home
    // (UserDirectories::configHome), starting the `tandrel` beside the running program when there
    // is one. A user without a config home gets an entry with no file: it reads as off, and
    // enable() and disable() say why they cannot act.
    static AutostartEntry standard();

    // On when the entry exists and neither hides itself nor is switched off for GNOME.
    bool isEnabled() const;
    // Each returns the failure's description, or nothing when done.
    std::optional<std::string> enable() const;
    std::optional<std::string> disable() const;

    const std::filesystem::path& file() const { return file_; }
    // The entry's text.
    std::string contents() const;

  private:
    std::filesystem::path file_;
    std::string executable_;
};

} // namespace tandrel
