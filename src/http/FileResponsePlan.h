#pragma once

#include "core/UniqueFd.h"
#include "folder/FolderOpener.h"
#include "http/HTTPMessages.h"
#include "pairing/PairingTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tandrel {

using FileAuth = std::function<AuthOutcome(const std::string& clientId, const std::string& token)>;

// The answer to one request, decided before a byte of it goes out; the connection only sends it.
struct FileResponsePlan {
    int status = 0;
    HeaderMap headers; // Content-Length is added for `body` when missing
    std::string body;  // the short text of a refusal
    // Open only when file bytes follow the head: `length` of them from `offset`.
    UniqueFd file;
    off_t offset = 0;
    // The body a GET gives, which is also what the log line counts (a HEAD counts what its GET
    // would send, a 304 nothing).
    std::int64_t length = 0;
    // The folder-relative path, once a file is answered for; only such answers are logged.
    std::optional<std::string> servedPath;
    // Why the file named could not be opened, for the log line of a 403 or 500.
    std::optional<std::string> openFailure;
    // The id the request authenticated with; nothing when it did not.
    std::optional<std::string> clientId;
};

// Decides the answer to `request`: method, target, bearer token (through `auth`; none fails),
// the file through `folder`, conditions and range. Nothing when the connection should end
// without an answer (what was opened could not be examined).
std::optional<FileResponsePlan> planFileResponse(const HTTPRequest& request, FolderOpener& folder,
                                                 const FileAuth& auth);

// The same answer, decided without waiting on a disk or a network: for a request that needs no
// file, or whose file opens at once (FolderOpener::openAtOnce). Nothing when the file does not
// open at once, or what was opened could not be examined: planFileResponse then decides, where
// waiting does no harm. The token is checked only once the file is open, so a request that
// waits is checked where it is decided.
std::optional<FileResponsePlan> planFileResponseAtOnce(const HTTPRequest& request,
                                                       FolderOpener& folder, const FileAuth& auth);

} // namespace tandrel
