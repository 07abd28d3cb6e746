#pragma once

#include "services/AdvertiserService.h"
#include "services/DoctorService.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tandrel {

// The latest result of every check, from the doctor's report and from what the host knows itself
// (the advertiser's status, a refused listing). Writes one journal line when a problem or a note
// appears or changes (its summary; problems at error level), and one when it clears ("Cleared:
// " and the summary); a result reported again unchanged writes nothing. Both lines carry the
// code and parameters of the problem they tell of, the cleared line those of the problem that
// ended, as its text does: the code's entries show a problem from its start to its end.
// Main thread only.
class DoctorBoard {
  public:
    // A log line, with the code and parameters of what it tells of when it has them.
    using LogWriter = std::function<void(bool isError, const std::string& line,
                                         const std::optional<Wording>& wording)>;
    explicit DoctorBoard(LogWriter log);

    // Each returns whether the results changed.
    bool setReport(const std::vector<CheckResult>& results);
    bool setAdvertiser(const AdvertiserStatus& status);
    // A listing refused for holding this many files, or none refused.
    bool setListingRefused(std::optional<std::size_t> tooManyFiles);

    // Every check, in CheckId order.
    const std::vector<CheckResult>& results() const { return results_; }

    static CheckResult dnsSdResult(const AdvertiserStatus& status);
    static CheckResult listingResult(std::optional<std::size_t> tooManyFiles);

  private:
    bool set(CheckResult result);

    LogWriter log_;
    std::vector<CheckResult> results_;
};

} // namespace tandrel
