#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tandrel {

// The panel's appearance choice, stored by its raw text (see UiPreferences).
enum class AppAppearance { system, light, dark };

inline constexpr std::array<AppAppearance, 3> allAppearances{
    AppAppearance::system, AppAppearance::light, AppAppearance::dark};

std::string_view rawValue(AppAppearance appearance);
// Anything but the three raw values reads as system.
AppAppearance appearanceFromRaw(std::string_view raw);

} // namespace tandrel
