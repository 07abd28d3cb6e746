#include "app/DoctorBoard.h"

#include <algorithm>

namespace tandrel {

namespace {
constexpr CheckId everyCheck[] = {CheckId::dnsSd,   CheckId::firewall, CheckId::network,
                                  CheckId::port,    CheckId::folder,   CheckId::watchLimit,
                                  CheckId::listing, CheckId::cable};

// Before the doctor's first report.
CheckResult notCheckedYet(CheckId id) {
    return {id, CheckLevel::fine, std::string(rawValue(id)) + ": not checked yet", {}, {}};
}
} // namespace

DoctorBoard::DoctorBoard(LogWriter log) : log_(std::move(log)) {
    for (CheckId id : everyCheck)
        results_.push_back(notCheckedYet(id));
    results_[static_cast<std::size_t>(CheckId::dnsSd)] = dnsSdResult({});
    results_[static_cast<std::size_t>(CheckId::listing)] = listingResult(std::nullopt);
}

CheckResult DoctorBoard::dnsSdResult(const AdvertiserStatus& status) {
    using State = AdvertiserStatus::State;
    switch (status.state) {
    case State::withdrawn:
        return {
            CheckId::dnsSd, CheckLevel::fine, "DNS-SD: not advertised while not sharing", {}, {}};
    case State::publishing:
        return {CheckId::dnsSd,
                CheckLevel::fine,
                "DNS-SD: publishing \"" + status.name + "\" through the Avahi daemon",
                {},
                {}};
    case State::published:
        if (status.name != status.requestedName)
            return {CheckId::dnsSd,
                    CheckLevel::note,
                    "DNS-SD: published as \"" + status.name + "\"",
                    "Another computer on the network already uses the name \"" +
                        status.requestedName + "\", so phones list this one as \"" + status.name +
                        "\".",
                    {}};
        return {CheckId::dnsSd,
                CheckLevel::fine,
                "DNS-SD: published as \"" + status.name + "\"",
                {},
                {}};
    case State::noDaemon:
        return {CheckId::dnsSd, CheckLevel::problem, "DNS-SD: the Avahi daemon is not running",
                "Phones find this computer through the Avahi daemon. Start it (install the "
                "avahi-daemon package first if it is missing); Tandrel publishes as soon as it "
                "runs.",
                "sudo systemctl enable --now avahi-daemon"};
    case State::failed:
        return {CheckId::dnsSd, CheckLevel::problem, "DNS-SD: publishing failed: " + status.error,
                "The Avahi daemon refused to publish this computer; its log says more.",
                "journalctl -u avahi-daemon -n 50"};
    }
    return {};
}

CheckResult DoctorBoard::listingResult(const std::optional<std::string>& notice) {
    if (!notice)
        return {CheckId::listing, CheckLevel::fine, "Listing: no listing refused", {}, {}};
    return {CheckId::listing, CheckLevel::problem, "Listing refused: " + *notice,
            "A listing travels as one message; this folder's does not fit in one.",
            "tandrelctl share FOLDER"};
}

bool DoctorBoard::setReport(const std::vector<CheckResult>& results) {
    bool changed = false;
    for (const auto& result : results)
        changed = set(result) || changed;
    return changed;
}

bool DoctorBoard::setAdvertiser(const AdvertiserStatus& status) {
    return set(dnsSdResult(status));
}

bool DoctorBoard::setListingNotice(const std::optional<std::string>& notice) {
    return set(listingResult(notice));
}

bool DoctorBoard::set(CheckResult result) {
    auto& slot = results_[static_cast<std::size_t>(result.id)];
    if (slot == result)
        return false;
    // The journal hears of a problem once: when it appears or becomes another, and when it ends.
    if (result.level != CheckLevel::fine && result.summary != slot.summary)
        log_(result.level == CheckLevel::problem, result.summary);
    else if (result.level == CheckLevel::fine && slot.level != CheckLevel::fine)
        log_(false, "Cleared: " + slot.summary);
    slot = std::move(result);
    return true;
}

} // namespace tandrel
