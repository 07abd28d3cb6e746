/*
 * Gives an error its sentence: rejected and authFailed return the text they carry, the other kinds
 * a fixed one.
 */
#include "control/SyncCryptoError.h"

namespace tandrel {

std::string SyncCryptoError::description() const {
    // Without a default case the compiler can warn about a new kind that has no sentence; a value
    // outside the enum gets the empty string below.
    switch (kind) {
    case Kind::rejected:
    case Kind::authFailed:
        return text;
    case Kind::shortBox:
        return "Encrypted message was truncated.";
    case Kind::badHandshake:
        return "Secure handshake failed.";
    case Kind::decode:
        return "Could not decode sync message.";
    case Kind::notPaired:
        return "Not paired with this Mac. Establish sync first.";
    case Kind::revoked:
        return "Sync was removed on the Mac.";
    case Kind::unreachable:
        return "Mac isn\u2019t reachable. Keep Tandrel open on the Mac, or use USB\u2011C.";
    }
    return {};
}

} // namespace tandrel
