#pragma once

#include <cstdint>
#include <pthread.h>
#include <string>
#include <string_view>

// Every thread the services start is named "tdr-<role>" or "tdr-<role>-<n>", as `top -H`, `ps
// -L` and debuggers show it. The kernel keeps 15 bytes of a name; roles are short so a number
// still fits.
namespace tandrel {

inline constexpr std::size_t maxThreadNameLength = 15;

inline void nameThisThread(std::string_view role) {
    const std::string name = ("tdr-" + std::string(role)).substr(0, maxThreadNameLength);
    pthread_setname_np(pthread_self(), name.c_str());
}

inline void nameThisThread(std::string_view role, std::uint64_t number) {
    nameThisThread(std::string(role) + "-" + std::to_string(number));
}

} // namespace tandrel
