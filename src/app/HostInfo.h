#pragma once

#include <filesystem>
#include <string>

namespace tandrel {

// The user's home folder ($HOME, else the password database).
std::filesystem::path homeFolder();
// The name devices show for this computer: the pretty host name when one is set, else the host
// name.
std::string computerName();

} // namespace tandrel
