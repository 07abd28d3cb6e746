/*
 * Words a server error according to its kind.
 */
#include "http/FileHTTPServerError.h"

namespace tandrel {

std::string FileHTTPServerError::description() const {
    // badRequest() leaves cause empty, hence the fixed text.
    return kind == Kind::bindFailed ? cause.message() : "Bad request";
}

} // namespace tandrel
