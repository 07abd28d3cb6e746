/*
 * Reads and writes the interface's choices through a SettingsStore; the getters decide what a
 * missing value means. open() opens the store, copies in what the earlier settings file holds, and
 * only then hands out the object, so the first read already sees the copied choices.
 */
#include "ui/UiPreferences.h"

#include "core/SettingsStore.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace tandrel {

namespace {
constexpr const char* showMenuBarIconKey = "showMenuBarIcon";
constexpr const char* appearanceKey = "appAppearance";
constexpr const char* closeWithoutTrayKey = "closeWithoutTray";
constexpr const char* showNotificationsKey = "showNotifications";
} // namespace

UiPreferences::UiPreferences(std::shared_ptr<SettingsStore> settings)
    : settings_(std::move(settings)) {}

std::variant<std::shared_ptr<UiPreferences>, std::string>
UiPreferences::open(const std::filesystem::path& settingsFile, LogSink log) {
    auto opened =
        SettingsStore::open(settingsFile.parent_path() / "interface.json", std::move(log));
    if (auto* problem = std::get_if<std::string>(&opened))
        return *problem;
    auto store = std::get<std::shared_ptr<SettingsStore>>(opened);
    takeOver(*store, settingsFile);
    return std::make_shared<UiPreferences>(std::move(store));
}

// Runs at every open(), but a key that `own` already holds is skipped, so an old value does not
// replace a newer choice.
void UiPreferences::takeOver(SettingsStore& own, const std::filesystem::path& earlier) {
    // With an error code in place of an exception, a missing file just ends the takeover, as does
    // one above the store's size limit.
    std::error_code ec;
    const auto size = std::filesystem::file_size(earlier, ec);
    if (ec || size > static_cast<std::uintmax_t>(SettingsStore::maxFileSize))
        return;
    std::ifstream in(earlier);
    // Exceptions are off here: malformed text gives a discarded value, which is not an object and
    // so ends the takeover, as a top-level array does.
    const auto stored = nlohmann::json::parse(in, nullptr, false);
    if (!stored.is_object())
        return;
    std::vector<std::pair<std::string, SettingValue>> found;
    for (const char* key :
         {showMenuBarIconKey, appearanceKey, closeWithoutTrayKey, showNotificationsKey}) {
        const auto value = stored.find(key);
        if (own.contains(key) || value == stored.end())
            continue;
        // Only booleans and strings are carried over; a number, null, array or object under one of
        // these keys is left behind.
        if (value->is_boolean())
            found.emplace_back(key, value->get<bool>());
        else if (value->is_string())
            found.emplace_back(key, value->get<std::string>());
    }
    if (!found.empty())
        own.set(std::move(found));
}

bool UiPreferences::showMenuBarIcon() const {
    return settings_->boolean(showMenuBarIconKey).value_or(true);
}

void UiPreferences::setShowMenuBarIcon(bool shown) {
    settings_->set(showMenuBarIconKey, shown);
}

AppAppearance UiPreferences::appearance() const {
    return appearanceFromRaw(settings_->text(appearanceKey).value_or(std::string()));
}

void UiPreferences::setAppearance(AppAppearance appearance) {
    settings_->set(appearanceKey, std::string(rawValue(appearance)));
}

std::string UiPreferences::closeWithoutTray() const {
    const auto stored = settings_->text(closeWithoutTrayKey).value_or(std::string());
    // The setter stores its argument unchecked, so the filter sits here: a stored "later" reads as
    // empty, the same as no choice at all.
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
