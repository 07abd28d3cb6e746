/*
 * Finds the computer's display name, trying the pretty name in /etc/machine-info first and the
 * system's host name second; the result is empty when neither gives one.
 */
#include "app/HostInfo.h"

#include <fstream>
#include <unistd.h>

namespace tandrel {

std::string computerName() {
    // systemd keeps the user-facing name ("Anna's Laptop") in /etc/machine-info.
    std::ifstream info("/etc/machine-info");
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("PRETTY_HOSTNAME=", 0) != 0)
            continue;
        std::string value = line.substr(16);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (!value.empty())
            return value;
    }
    // The last byte stays zero, so a name that fills the buffer still ends.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) == 0 && name[0])
        return name;
    return {};
}

} // namespace tandrel
