#pragma once

#include <map>
#include <string>

namespace tandrel {

// What the host tells the user, as a stable code and its parameters rather than a sentence, so
// that each front end can say it in its user's language. The English sentence the daemon
// composes from it travels beside it for the journal, `tandrelctl` and front ends that do not
// know the code. Codes are lower camel case, dotted by area ("firewall.zoneClosed"); parameters
// are text (paths, ports, counts, names), documented with the codes in docs/local-control.md.
struct Wording {
    std::string code;
    std::map<std::string, std::string> params;
    bool operator==(const Wording&) const = default;
};

} // namespace tandrel
