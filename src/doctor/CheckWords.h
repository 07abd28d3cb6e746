#pragma once

#include "services/DoctorService.h"

#include <string>
#include <vector>

namespace tandrel {

// The English words of every check's code (docs/local-control.md lists them): the summary and
// the detail that the journal, `tandrelctl` and a front end without the code show. Every check
// composes its texts here and nowhere else, so the code and the text cannot disagree. An unknown
// code has no words.
std::string englishSummary(const Wording& wording);
std::string englishDetail(const Wording& wording);

// Every code that has words here, in order.
std::vector<std::string> knownCheckCodes();

// A result whose summary and detail are the English words of `wording`.
CheckResult checkResult(CheckId id, CheckLevel level, Wording wording, std::string fix = {});

} // namespace tandrel
