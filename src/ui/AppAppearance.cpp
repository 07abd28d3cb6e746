/*
 * Turns the appearance choice into its stored text and back; reading compares against rawValue()
 * itself, so the two directions cannot drift apart, and the match is case-sensitive: "Dark" gives
 * system.
 */
#include "ui/AppAppearance.h"

namespace tandrel {

std::string_view rawValue(AppAppearance appearance) {
    switch (appearance) {
    case AppAppearance::system:
        return "system";
    case AppAppearance::light:
        return "light";
    case AppAppearance::dark:
        return "dark";
    }
    return "system";
}

AppAppearance appearanceFromRaw(std::string_view raw) {
    for (auto appearance : allAppearances)
        if (rawValue(appearance) == raw)
            return appearance;
    return AppAppearance::system;
}

} // namespace tandrel
