#include "http/FileResponsePlan.h"

#include "folder/LocalFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/stat.h>
#include <system_error>

namespace tandrel {

namespace {

constexpr std::string_view filesPrefix = "/files/";

const std::string* header(const HTTPRequest& request, const std::string& name) {
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? nullptr : &found->second;
}

std::string bearerToken(const HTTPRequest& request) {
    const auto* value = header(request, "authorization");
    if (!value || !lowercased(*value).starts_with("bearer "))
        return {};
    return std::string(trimWhitespace(std::string_view(*value).substr(7)));
}

std::chrono::sys_seconds modificationTime(const struct stat& status) {
    return std::chrono::sys_seconds(std::chrono::seconds(status.st_mtim.tv_sec));
}

std::int64_t nanoseconds(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileResponsePlan refusal(int status, std::string body, HeaderMap headers = {}) {
    FileResponsePlan plan;
    plan.status = status;
    plan.headers = std::move(headers);
    plan.body = std::move(body);
    return plan;
}

// The answer for what the folder opened for `relativePath` (see FolderOpener::open). Opened
// without blocking, so that a FIFO cannot stall the queue; fstat then tells what the descriptor
// really is, with no window for the path to change in between.
std::optional<FileResponsePlan> planFile(std::optional<UniqueFd> opened, const HTTPRequest& request,
                                         std::string relativePath) {
    if (!opened)
        return refusal(404, "Not Found");
    if (!*opened) {
        // A file that is there but cannot be read: refused by its permissions, or an I/O error.
        const int error = errno;
        auto plan = error == EACCES || error == EPERM ? refusal(403, "Forbidden")
                                                      : refusal(500, "Internal Server Error");
        plan.servedPath = std::move(relativePath);
        plan.openFailure = std::error_code(error, std::generic_category()).message();
        return plan;
    }
    FileResponsePlan plan;
    plan.file = std::move(*opened);
    struct stat status {};
    if (!plan.file || ::fstat(plan.file.get(), &status) != 0)
        return std::nullopt;
    if (!S_ISREG(status.st_mode))
        return refusal(404, "Not Found");
    const std::int64_t size = status.st_size;
    const auto tag = entityTag(status.st_dev, status.st_ino, size, nanoseconds(status.st_mtim),
                               nanoseconds(status.st_ctim));
    const auto lastModified = headerDateFormatter().format(modificationTime(status));
    plan.servedPath = std::move(relativePath);
    if (const auto* condition = header(request, "if-none-match");
        condition && ifNoneMatchMatches(*condition, tag)) {
        // The client holds this very file: the head alone, whose length is the one a 200 would
        // give.
        plan.file.reset();
        plan.status = 304;
        plan.length = 0;
        plan.headers = {{"ETag", tag},
                        {"Last-Modified", lastModified},
                        {"Content-Length", std::to_string(size)}};
        return plan;
    }
    // A range asked for with an "If-Range" that names another state of the file would splice
    // two files together: the whole file is sent instead.
    const auto* rangeValue = header(request, "range");
    const auto* rangeCondition = header(request, "if-range");
    if (rangeCondition && !ifRangeMatches(*rangeCondition, tag))
        rangeValue = nullptr;
    const auto range = parseByteRange(
        rangeValue ? std::optional<std::string_view>(*rangeValue) : std::nullopt, size);
    const std::int64_t start = range ? range->start : 0;
    const std::int64_t end = range ? range->end : std::max<std::int64_t>(size - 1, 0);
    const std::int64_t length = range ? end - start + 1 : size;

    HeaderMap headers{{"Content-Type", "application/octet-stream"},
                      {"Accept-Ranges", "bytes"},
                      {"Content-Length", std::to_string(length)},
                      {"Last-Modified", lastModified},
                      {"ETag", tag}};
    if (range)
        headers["Content-Range"] = "bytes " + std::to_string(start) + "-" + std::to_string(end) +
                                   "/" + std::to_string(size);

    plan.status = range ? 206 : 200;
    plan.headers = std::move(headers);
    plan.length = length;
    if (request.method == "HEAD" || length == 0) {
        plan.file.reset();
        return plan;
    }
    plan.offset = static_cast<off_t>(start);
    return plan;
}

// Refuses what no file could answer: another method, another place than the folder.
std::optional<FileResponsePlan> refusedRequest(const HTTPRequest& request) {
    if (request.method != "GET" && request.method != "HEAD")
        return refusal(405, "Method Not Allowed", {{"Allow", "GET, HEAD"}});
    if (!request.path.starts_with(filesPrefix))
        return refusal(404, "Not Found");
    return std::nullopt;
}

// Refuses a request whose client id and token do not check out.
std::optional<FileResponsePlan> refusedClient(const HTTPRequest& request, const FileAuth& auth,
                                              const std::string& clientId) {
    const auto outcome = auth ? auth(clientId, bearerToken(request)) : AuthOutcome::fail;
    switch (outcome) {
    case AuthOutcome::revoked:
        return refusal(403, "Revoked");
    case AuthOutcome::fail:
        return refusal(401, "Unauthorized");
    case AuthOutcome::ok:
        break;
    }
    return std::nullopt;
}

std::string relativePathOf(const HTTPRequest& request) {
    const auto encoded = std::string_view(request.path).substr(filesPrefix.size());
    return percentDecode(encoded).value_or(std::string(encoded));
}

std::optional<FileResponsePlan> planFor(std::optional<UniqueFd> opened, const HTTPRequest& request,
                                        const FileRequest& checked) {
    auto plan = planFile(std::move(opened), request, checked.relativePath);
    if (plan)
        plan->clientId = checked.clientId;
    return plan;
}

} // namespace

std::variant<FileResponsePlan, FileRequest> checkFileRequest(const HTTPRequest& request,
                                                             const FileAuth& auth) {
    if (auto refused = refusedRequest(request))
        return std::move(*refused);
    const auto* claimed = header(request, "x-tandrel-client-id");
    auto clientId = claimed ? *claimed : std::string();
    if (auto refused = refusedClient(request, auth, clientId))
        return std::move(*refused);
    return FileRequest{relativePathOf(request), std::move(clientId)};
}

std::optional<FileResponsePlan> planFileResponse(const HTTPRequest& request,
                                                 const FileRequest& checked, FolderOpener& folder) {
    auto plan = planFor(folder.open(checked.relativePath), request, checked);
    // A file the walk found on another mount below the folder, or in a folder on a network or
    // FUSE mount, may keep every read waiting.
    if (plan && plan->file)
        plan->localFile = onLocalFileSystem(plan->file.get());
    return plan;
}

std::optional<FileResponsePlan> planFileResponseAtOnce(const HTTPRequest& request,
                                                       const FileRequest& checked,
                                                       FolderOpener& folder) {
    auto opened = folder.openAtOnce(checked.relativePath);
    if (!opened)
        return std::nullopt;
    auto plan = planFor(std::move(opened), request, checked);
    // Opened on the folder's own local file system, never across a mount.
    if (plan)
        plan->localFile = true;
    return plan;
}

} // namespace tandrel
