/*
 * Words a pairing failure as the sentence sent to the device; only the rate-limited one carries a
 * number, so 42 seconds ends in "Try again in 42s."
 */
#include "pairing/PairingTypes.h"

namespace tandrel {

std::string PairError::description() const {
    switch (kind) {
    case Kind::rateLimited:
        return "Too many wrong codes. Try again in " + std::to_string(seconds) + "s.";
    case Kind::wrongPIN:
        return "Wrong pairing code.";
    case Kind::notSaved:
        return "The computer could not save the pairing. Try again.";
    }
    return {};
}

} // namespace tandrel
