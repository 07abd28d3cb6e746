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
#include <variant>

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
    // The file is on a local file system (see onLocalFileSystem): its bytes may be read on the
    // queue. Any other file's are read where waiting does no harm.
    bool localFile = false;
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

// A request to be answered from the folder: its method, target and token checked.
struct FileRequest {
    std::string relativePath; // below "/files/", percent-decoded
    std::string clientId;     // the id it authenticated with
};

// Checks all that needs no file: method, target, then the client id and bearer token (through
// `auth`; none fails). The refusal, or the request to answer from the folder. Nothing of the
// folder is looked at, so a request that fails here is answered alike whatever path it names.
std::variant<FileResponsePlan, FileRequest> checkFileRequest(const HTTPRequest& request,
                                                             const FileAuth& auth);

// Decides the answer to a checked request from the folder: the file through `folder`,
// conditions and range. Nothing when the connection should end without an answer (what was
// opened could not be examined). May wait on a disk or a network.
std::optional<FileResponsePlan> planFileResponse(const HTTPRequest& request,
                                                 const FileRequest& checked, FolderOpener& folder);

// The same answer, decided without waiting on a disk or a network: when the file opens at once
// (FolderOpener::openAtOnce). Nothing when it does not, or what was opened could not be
// examined: planFileResponse then decides, where waiting does no harm.
std::optional<FileResponsePlan> planFileResponseAtOnce(const HTTPRequest& request,
                                                       const FileRequest& checked,
                                                       FolderOpener& folder);

} // namespace tandrel
