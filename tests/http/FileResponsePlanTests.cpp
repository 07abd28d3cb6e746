/*
 * Drives HTTP file requests through the authorization check and the folder lookup without a
 * socket, and compares the resulting plans with expected answers. A request is built with
 * credentials and passed to the check, which either yields a finished refusal or a parsed file
 * request for the folder step. The plan that comes out is turned into the body bytes and the log
 * line a connection would produce, so both can be compared as plain strings. One table covers full
 * answers, ranges, conditions and refusals against a single folder and opener; a separate test
 * covers a null auth function.
 */
#include "http/FileResponsePlan.h"
#include "http/NotesText.h"
#include "support/EscapeFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The credentials are assigned after `extra` is taken, so they replace entries with the same keys.
// A case picks another client through `clientId`, while the bearer token stays the same.
HTTPRequest request(const std::string& method, const std::string& path, HeaderMap extra = {},
                    const std::string& clientId = "phone") {
    extra["x-tandrel-client-id"] = clientId;
    extra["authorization"] = "Bearer S3cret";
    return {method, path, std::move(extra)};
}

AuthOutcome auth(const std::string& clientId, const std::string& token) {
    // Tested before the token, so this client is revoked even though `request` sends the right
    // one.
    if (clientId == "gone")
        return AuthOutcome::revoked;
    return clientId == "phone" && token == "S3cret" ? AuthOutcome::ok : AuthOutcome::fail;
}

// The bytes that follow the head: read from the open file where the plan sends one.
std::string bodyOf(const FileResponsePlan& plan) {
    // HEAD answers must take this path: a plan with a length of 10 and an open file would yield
    // ten bytes below, where the table expects "".
    if (!plan.file)
        return plan.body;
    std::string bytes(static_cast<std::size_t>(plan.length), '\0');
    // `pread` starts at the given offset and leaves the descriptor's position alone, so reading a
    // plan twice gives the same bytes.
    const auto read = ::pread(plan.file.get(), bytes.data(), bytes.size(), plan.offset);
    // A short read trims the string and a failed one empties it, so neither leaves padding zeros
    // that could pass for file content.
    bytes.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
    return bytes;
}

// The answer the connection gives: the refusal of the check, else the one from the folder.
std::optional<FileResponsePlan> decide(const HTTPRequest& request, FolderOpener& folder,
                                       const FileAuth& auth) {
    auto checked = checkFileRequest(request, auth);
    // Returning here means the folder is not consulted for a refused request, and that `std::get`
    // below finds the other alternative instead of throwing.
    if (auto* refused = std::get_if<FileResponsePlan>(&checked))
        return std::move(*refused);
    return planFileResponse(request, std::get<FileRequest>(checked), folder);
}

// The line the connection logs for a served answer, or "" for one it does not log.
std::string logLine(const FileResponsePlan& plan) {
    if (!plan.servedPath)
        return {};
    // The length comes from the plan, not from the bytes sent: HEAD with "bytes=0-9" logs 10 bytes
    // though its body is empty.
    return "HTTP " + std::to_string(plan.status) + " " + *plan.servedPath + " (" +
           std::to_string(plan.length) + " bytes)";
}

} // namespace

// Each request against a real folder: what the answer is, what it carries, what is logged, and
// whether the connection counts as the client's. Headers given "" must be absent.
TEST(FileResponsePlan, DecisionTable) {
    EscapeFolder folder;
    folder.dir.write("Share/notes.txt", notes);
    FolderOpener opener(folder.root());
    // An unconditional GET supplies the file's current tag, which the If-Range and If-None-Match
    // cases then send back.
    const auto first = decide(request("GET", "/files/notes.txt"), opener, auth);
    ASSERT_TRUE(first);
    const auto tag = first->headers.at("ETag");
    // An empty tag would turn the ETag expectations into "must be absent", since the table uses ""
    // for that.
    ASSERT_FALSE(tag.empty());

    // Headers a case does not list go unchecked. `authenticated` follows the auth check rather
    // than the status: a missing file is a 404 with the client known, while "/other" is a 404
    // without one.
    struct Case {
        HTTPRequest request;
        int status;
        std::string body;
        HeaderMap headers;
        std::string logged;
        bool authenticated;
    };
    // Range figures follow from the 1000-byte file: "bytes=-5" starts at 1000 - 5 = 995 and ends
    // at 999, and "bytes=100-" leaves 900 bytes. The 304 case keeps Content-Length at 1000 but
    // logs 0 bytes.
    const Case cases[] = {
        {request("GET", "/files/notes.txt"),
         200,
         notes,
         {{"Content-Length", "1000"},
          {"Content-Type", "application/octet-stream"},
          {"Accept-Ranges", "bytes"},
          {"ETag", tag},
          {"Content-Range", ""}},
         "HTTP 200 notes.txt (1000 bytes)",
         true},
        {request("HEAD", "/files/notes.txt"),
         200,
         "",
         {{"Content-Length", "1000"}},
         "HTTP 200 notes.txt (1000 bytes)",
         true},
        {request("GET", "/files/sub/b.txt"),
         200,
         "bravo",
         {{"Content-Length", "5"}},
         "HTTP 200 sub/b.txt (5 bytes)",
         true},
        {request("GET", "/files/empty"),
         200,
         "",
         {{"Content-Length", "0"}},
         "HTTP 200 empty (0 bytes)",
         true},
        // Ranges: satisfiable, a suffix, and one past the end, which gets the whole file.
        {request("GET", "/files/notes.txt", {{"range", "bytes=0-99"}}),
         206,
         notes.substr(0, 100),
         {{"Content-Length", "100"}, {"Content-Range", "bytes 0-99/1000"}},
         "HTTP 206 notes.txt (100 bytes)",
         true},
        {request("GET", "/files/notes.txt", {{"range", "bytes=-5"}}),
         206,
         notes.substr(995),
         {{"Content-Range", "bytes 995-999/1000"}},
         "HTTP 206 notes.txt (5 bytes)",
         true},
        {request("GET", "/files/notes.txt", {{"range", "bytes=2000-3000"}}),
         200,
         notes,
         {{"Content-Range", ""}},
         "HTTP 200 notes.txt (1000 bytes)",
         true},
        {request("HEAD", "/files/notes.txt", {{"range", "bytes=0-9"}}),
         206,
         "",
         {{"Content-Length", "10"}},
         "HTTP 206 notes.txt (10 bytes)",
         true},
        // Conditions on the file's state.
        {request("GET", "/files/notes.txt", {{"range", "bytes=100-"}, {"if-range", tag}}),
         206,
         notes.substr(100),
         {{"Content-Range", "bytes 100-999/1000"}},
         "HTTP 206 notes.txt (900 bytes)",
         true},
        {request("GET", "/files/notes.txt", {{"range", "bytes=100-"}, {"if-range", "\"other\""}}),
         200,
         notes,
         {{"Content-Range", ""}},
         "HTTP 200 notes.txt (1000 bytes)",
         true},
        {request("GET", "/files/notes.txt", {{"if-none-match", tag}}),
         304,
         "",
         {{"Content-Length", "1000"}, {"ETag", tag}, {"Content-Type", ""}},
         "HTTP 304 notes.txt (0 bytes)",
         true},
        // Refusals.
        {request("DELETE", "/files/notes.txt"),
         405,
         "Method Not Allowed",
         {{"Allow", "GET, HEAD"}},
         "",
         false},
        {request("GET", "/other"), 404, "Not Found", {}, "", false},
        {request("GET", "/files/notes.txt", {}, "stranger"), 401, "Unauthorized", {}, "", false},
        {request("GET", "/files/notes.txt", {}, "gone"), 403, "Revoked", {}, "", false},
        {request("GET", "/files/missing.txt"), 404, "Not Found", {{"Content-Type", ""}}, "", true},
        {request("GET", "/files/sub"), 404, "Not Found", {}, "", true},
        {request("GET", "/files/fifo"), 404, "Not Found", {}, "", true},
        // Nothing outside the folder, nothing hidden.
        {request("GET", "/files/../secret.txt"), 404, "Not Found", {}, "", true},
        {request("GET", "/files/%2e%2e/Shared/leak.txt"), 404, "Not Found", {}, "", true},
        {request("GET", "/files/out"), 404, "Not Found", {}, "", true},
        {request("GET", "/files/.env"), 404, "Not Found", {}, "", true},
        {request("GET", "/files/to_hidden"), 404, "Not Found", {}, "", true},
    };
    for (const auto& c : cases) {
        const auto what = c.request.method + " " + c.request.path;
        const auto plan = decide(c.request, opener, auth);
        // Stops the whole test, because the lines below dereference the plan; the EXPECT checks
        // let the remaining cases run.
        ASSERT_TRUE(plan) << what;
        EXPECT_EQ(plan->status, c.status) << what;
        EXPECT_EQ(bodyOf(*plan), c.body) << what;
        for (const auto& [name, value] : c.headers) {
            const auto found = plan->headers.find(name);
            // A missing header reads as "", which is how one comparison serves both expected
            // values and expected absence.
            EXPECT_EQ(found == plan->headers.end() ? "" : found->second, value)
                << what << " " << name;
        }
        EXPECT_EQ(logLine(*plan), c.logged) << what;
        EXPECT_EQ(plan->clientId,
                  c.authenticated ? std::optional<std::string>("phone") : std::nullopt)
            << what;
    }
}

// The request carries credentials that `auth` would accept, so the 401 comes from the null
// function alone. The plan must also hold no open file.
TEST(FileResponsePlan, NoAuthFunctionRefusesEveryone) {
    EscapeFolder folder;
    FolderOpener opener(folder.root());
    const auto plan = decide(request("GET", "/files/a.txt"), opener, nullptr);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->status, 401);
    EXPECT_FALSE(plan->file);
}
