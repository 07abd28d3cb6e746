#pragma once

#include <string>

namespace tandrel {

// The name devices show for this computer: the pretty host name when one is set, else the host
// name.
std::string computerName();

} // namespace tandrel
