/*
 * Maps each interface choice to one key in the shared settings store. Nothing is cached here:
 * getters read the store on each call and supply the default when a value is absent.
 */
#include "ui/UiPreferences.h"

#include "core/SettingsStore.h"

namespace tandrel {

namespace {
// These strings are the stored keys; renaming one makes choices saved under the old name read as
// unset.
constexpr const char* showMenuBarIconKey = "showMenuBarIcon";
constexpr const char* appearanceKey = "appAppearance";
constexpr const char* closeWithoutTrayKey = "closeWithoutTray";
constexpr const char* showNotificationsKey = "showNotifications";
} // namespace

UiPreferences::UiPreferences(std::shared_ptr<SettingsStore> settings)
    : settings_(std::move(settings)) {}

bool UiPreferences::showMenuBarIcon() const {
    return settings_->boolean(showMenuBarIconKey).value_or(true);
}

void UiPreferences::setShowMenuBarIcon(bool shown) {
    settings_->set(showMenuBarIconKey, shown);
}

AppAppearance UiPreferences::appearance() const {
    // A missing value goes through the same conversion as an unknown one, as an empty string.
    return appearanceFromRaw(settings_->text(appearanceKey).value_or(std::string()));
}

void UiPreferences::setAppearance(AppAppearance appearance) {
    settings_->set(appearanceKey, std::string(rawValue(appearance)));
}

std::string UiPreferences::closeWithoutTray() const {
    const auto stored = settings_->text(closeWithoutTrayKey).value_or(std::string());
    // Filtered on reading, because the setter stores its argument unchecked: "keep" and "quit"
    // pass, while "other" reads as empty.
    return stored == "keep" || stored == "quit" ? stored : std::string();
}

void UiPreferences::setCloseWithoutTray(const std::string& choice) {
    settings_->set(closeWithoutTrayKey, choice);
}

bool UiPreferences::showNotifications() const {
    return settings_->boolean(showNotificationsKey).value_or(true);
}

void UiPreferences::setShowNotifications(bool shown) {
    settings_->set(showNotificationsKey, shown);
}

} // namespace tandrel
