#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace tandrel {

// FileHTTPServer::ServerError.
struct FileHTTPServerError {
    enum class Kind { bindFailed, badRequest };
    Kind kind;
    std::uint16_t port = 0; // bindFailed only
    std::error_code cause;  // bindFailed only: why the listener could not be made

    static FileHTTPServerError bindFailed(std::uint16_t port, std::error_code cause) {
        return {Kind::bindFailed, port, cause};
    }
    static FileHTTPServerError badRequest() { return {Kind::badRequest, 0, {}}; }
    // The platform's own text for a listener that could not be made.
    std::string description() const;
    bool operator==(const FileHTTPServerError&) const = default;
};

} // namespace tandrel
