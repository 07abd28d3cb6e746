#pragma once

#include "ui/AppAppearance.h"

#include <memory>

namespace tandrel {

class SettingsStore;

// The interface's own choices, kept in the user's settings store beside the host's settings:
// whether the tray icon shows ("showMenuBarIcon", on until turned off) and the panel's
// appearance ("appAppearance"). The host never reads them. Main thread only.
class UiPreferences {
  public:
    explicit UiPreferences(std::shared_ptr<SettingsStore> settings);

    bool showMenuBarIcon() const;
    void setShowMenuBarIcon(bool shown);
    // Anything stored but the three raw values reads as system.
    AppAppearance appearance() const;
    void setAppearance(AppAppearance appearance);

  private:
    std::shared_ptr<SettingsStore> settings_;
};

} // namespace tandrel
