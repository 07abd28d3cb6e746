#pragma once

#include "ui/AppAppearance.h"

#include <memory>
#include <string>

namespace tandrel {

class SettingsStore;

// The interface's own choices, kept in the user's settings store beside the host's settings:
// whether the tray icon shows ("showMenuBarIcon", on until turned off), the panel's appearance
// ("appAppearance"), what closing the window does where no tray icon can bring it back
// ("closeWithoutTray") and whether pairings, lockouts and removals raise desktop notifications
// ("showNotifications", on until turned off). The host never reads them. Main thread only.
class UiPreferences {
  public:
    explicit UiPreferences(std::shared_ptr<SettingsStore> settings);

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
