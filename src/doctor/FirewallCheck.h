#pragma once

#include "services/DoctorService.h"

#include <filesystem>
#include <string>

namespace tandrel {

// firewalld, through its read-only D-Bus queries on the system bus at `systemBus`: does the zone
// of each active interface let the tandrel service or both ports through? Else ufw, from its
// configuration file: its rules are readable by root only, so an enabled ufw is a note with the
// command. nftables and iptables rules are not readable without root and are not guessed at.
CheckResult checkFirewall(const std::string& systemBus, const std::filesystem::path& ufwConfig,
                          const DoctorQuestion& question);

} // namespace tandrel
