/*
 * Keeps one result for each check and reports whether an update changed anything. Results arrive
 * through setReport, setAdvertiser and setListingRefused; the last two first build a result from
 * what the host knows, and all three end in set(), which compares, logs and stores. The slot of a
 * check is its CheckId used as an index, so the constructor has to fill every slot before anything
 * is set.
 */
#include "app/DoctorBoard.h"

#include "doctor/CheckWords.h"

#include <algorithm>

namespace tandrel {

namespace {
// The order has to match the CheckId values, counted from 0, because set() indexes results_ by id.
// A check left out here would shift the slots after it.
constexpr CheckId everyCheck[] = {CheckId::dnsSd,   CheckId::firewall, CheckId::network,
                                  CheckId::port,    CheckId::folder,   CheckId::watchLimit,
                                  CheckId::listing, CheckId::cable};

// Before the doctor's first report: checking, never taken for fine.
CheckResult notCheckedYet(CheckId id) {
    return checkResult(id, CheckLevel::pending, {"check.pending", {{"check", rawValue(id)}}});
}
} // namespace

DoctorBoard::DoctorBoard(LogWriter log) : log_(std::move(log)) {
    for (CheckId id : everyCheck)
        results_.push_back(notCheckedYet(id));
    // Stored directly and not through set(), so the starting values write no log line.
    results_[static_cast<std::size_t>(CheckId::dnsSd)] = dnsSdResult({});
    results_[static_cast<std::size_t>(CheckId::listing)] = listingResult(std::nullopt);
}

CheckResult DoctorBoard::dnsSdResult(const AdvertiserStatus& status) {
    using State = AdvertiserStatus::State;
    const auto dnsSd = [](CheckLevel level, Wording wording, std::string fix = {}) {
        return checkResult(CheckId::dnsSd, level, std::move(wording), std::move(fix));
    };
    switch (status.state) {
    case State::withdrawn:
        return dnsSd(CheckLevel::fine, {"dnsSd.notSharing", {}});
    case State::publishing:
        // Until the Avahi daemon answers, nobody knows whether phones will find this computer.
        return dnsSd(CheckLevel::pending, {"dnsSd.publishing", {{"name", status.name}}});
    case State::published:
        // Requested as "Desk" but published as "Desk #2" gives a note with both names; equal names
        // are fine.
        if (status.name != status.requestedName)
            return dnsSd(CheckLevel::note,
                         {"dnsSd.renamed",
                          {{"name", status.name}, {"requestedName", status.requestedName}}});
        return dnsSd(CheckLevel::fine, {"dnsSd.published", {{"name", status.name}}});
    case State::noDaemon:
        return dnsSd(CheckLevel::problem, {"dnsSd.notRunning", {}},
                     "sudo systemctl enable --now avahi-daemon");
    case State::failed:
        return dnsSd(CheckLevel::problem, {"dnsSd.failed", {{"error", status.error}}},
                     "journalctl -u avahi-daemon -n 50");
    }
    return {};
}

CheckResult DoctorBoard::listingResult(std::optional<std::size_t> tooManyFiles) {
    if (!tooManyFiles)
        return checkResult(CheckId::listing, CheckLevel::fine, {"listing.none", {}});
    return checkResult(CheckId::listing, CheckLevel::problem,
                       {"listing.tooLarge", {{"count", std::to_string(*tooManyFiles)}}},
                       "tandrelctl share FOLDER");
}

bool DoctorBoard::setReport(const std::vector<CheckResult>& results) {
    bool changed = false;
    // set() stands before || so that it runs for each result; with changed first, the short
    // circuit would skip all results after the first change.
    for (const auto& result : results)
        changed = set(result) || changed;
    return changed;
}

bool DoctorBoard::setAdvertiser(const AdvertiserStatus& status) {
    return set(dnsSdResult(status));
}

bool DoctorBoard::setListingRefused(std::optional<std::size_t> tooManyFiles) {
    return set(listingResult(tooManyFiles));
}

bool DoctorBoard::set(CheckResult result) {
    auto& slot = results_[static_cast<std::size_t>(result.id)];
    if (slot == result)
        return false;
    // The journal hears of a problem once: when it appears or becomes another, and when it ends.
    // Checking is neither: nothing is known yet.
    const auto standing = [](const CheckResult& r) {
        return r.level == CheckLevel::problem || r.level == CheckLevel::note;
    };
    // With different summaries, fine to problem A logs A, A to problem B logs only B, and B to
    // fine logs "Cleared: B". The cleared line needs the old result, so the slot is replaced only
    // after logging.
    if (standing(result) && result.summary != slot.summary)
        log_(result.level == CheckLevel::problem, result.summary, result.wording);
    else if (!standing(result) && standing(slot))
        log_(false, "Cleared: " + slot.summary, slot.wording);
    slot = std::move(result);
    return true;
}

} // namespace tandrel
