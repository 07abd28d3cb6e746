#pragma once

#include "doctor/CheckWords.h"

// The problems a machine without the Avahi daemon and behind firewalld reports, with their codes
// as the doctor sends them: a front end says them in its own language.
namespace tandrel::test {

inline CheckResult avahiNotRunning() {
    return checkResult(CheckId::dnsSd, CheckLevel::problem, Wording{"dnsSd.notRunning", {}},
                       "sudo systemctl enable --now avahi-daemon");
}

inline CheckResult firewallBlocks() {
    return checkResult(
        CheckId::firewall, CheckLevel::problem,
        Wording{"firewall.zoneClosed",
                {{"port", "28765"}, {"httpPort", "28766"}, {"zones", "public"}}},
        "sudo firewall-cmd --permanent --zone=public --add-service=tandrel && sudo firewall-cmd "
        "--reload");
}

} // namespace tandrel::test
