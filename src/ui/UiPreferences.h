#pragma once

#include "core/LogSink.h"
#include "ui/AppAppearance.h"

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

namespace tandrel {

class SettingsStore;

// The interface's own choices, one set whether the tray runs alone or as tandreld's front end,
// kept in a store of their own (interface.json beside settings.json, which the host, in this
// process or in tandreld, rewrites at every change of its own): whether the tray icon shows
// ("showMenuBarIcon", on until turned off), the panel's appearance
// ("appAppearance"), what closing the window does where no tray icon can bring it back
// ("closeWithoutTray") and whether pairings, lockouts and removals raise desktop notifications
// ("showNotifications", on until turned off). The host never reads them. Main thread only.
class UiPreferences {
  public:
    explicit UiPreferences(std::shared_ptr<SettingsStore> settings);

    // The choices of this user, the same whether the tray shares or is tandreld's front end:
    // interface.json beside `settingsFile`, taking over once the choices that earlier versions
    // kept in the settings file itself. Why not, when the file cannot be opened.
    static std::variant<std::shared_ptr<UiPreferences>, std::string>
    open(const std::filesystem::path& settingsFile, LogSink log = {});
    // Takes over into `own` the choices kept in the settings file `earlier` that `own` does not
    // hold yet. The file is only read, never moved or written: it may be tandreld's.
    static void takeOver(SettingsStore& own, const std::filesystem::path& earlier);

    bool showMenuBarIcon() const;
    void setShowMenuBarIcon(bool shown);
    // Anything stored but the three raw values reads as system.
    AppAppearance appearance() const;
    void setAppearance(AppAppearance appearance);
    // "keep" (sharing goes on with no window), "quit", or empty: ask when the window closes.
    std::string closeWithoutTray() const;
    void setCloseWithoutTray(const std::string& choice);
    bool showNotifications() const;
    void setShowNotifications(bool shown);

  private:
    std::shared_ptr<SettingsStore> settings_;
};

} // namespace tandrel
