#pragma once

#include "services/StartFailure.h"
#include "services/Wording.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tandrel {

// The English words of the host's own codes (docs/local-control.md lists them): why sharing
// failed (host.*), the notice about the shared folder, and the wrong-code notice (pairing.*), as
// the journal, `tandrelctl` and a front end without the code show them. The host composes these
// texts here and nowhere else. An unknown code has no words.
std::string englishText(const Wording& wording);

// Every code that has words here, in order.
std::vector<std::string> knownHostCodes();

// The code of a service's start failure: a port that could not be bound (by another account, when
// one is named), or any other failure with its description as the reason.
Wording startFailureWording(const StartFailure& failure);

} // namespace tandrel
