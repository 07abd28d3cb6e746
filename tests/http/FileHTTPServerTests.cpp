/*
 * Runs a FileHTTPServer in the test process and talks to it over real sockets, with raw request
 * bytes or with curl. It then checks the answer bytes, the log lines and the transfer reports
 * against each other. The fixture fills a fresh folder before each test but starts nothing. A test
 * adds its files, calls startServer with the limits it wants, and only then uses the port or a
 * URL. The server works while the test thread waits for an answer, so what its callbacks record is
 * shared state behind one mutex. Log lines and transfer reports may come after the client has its
 * answer, so many checks on them poll.
 */
#include "core/UniqueFd.h"
#include "http/FileHTTPServer.h"
#include "http/HTTPTestClient.h"
#include "http/NotesText.h"
#include "support/EscapeFolder.h"
#include "support/Eventually.h"
#include "support/LogRecorder.h"
#include "support/TempDir.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <mutex>
#include <netinet/in.h>
#include <random>
#include <regex>
#include <sys/fanotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using namespace tandrel;
using namespace tandrel::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Puts the credentials before `extra` and ends the head with the last CRLF, so each header line
// passed in must bring its own CRLF. The default credentials are the pair the fixture's auth
// callback accepts. Passing other text replaces them whole, which is how a test leaves out the
// client id, the token or both.
std::string request(const std::string& method, const std::string& target,
                    const std::string& extra = "",
                    const std::string& credentials = "X-Tandrel-Client-Id: phone\r\n"
                                                     "Authorization: Bearer S3cret\r\n") {
    // With "Range: bytes=0-99\r\n" as `extra`, the head ends in that line's CRLF followed by the
    // closing one, which makes the blank line that ends a head.
    return method + " " + target + " HTTP/1.1\r\nHost: t\r\n" + credentials + extra + "\r\n";
}

// Members are destroyed in reverse order of declaration. The fixture's hold on the server
// therefore goes before the log, the lock and the vectors that the server's callbacks write to,
// and the folder goes last. Keep `server` below everything its callbacks touch.
class FileHTTPServerTest : public ::testing::Test {
  protected:
    // Only builds the folder and hooks up the activity reports. Starting the server is left to
    // each test, since some need more files, changed file times or short time-outs first.
    void SetUp() override {
        root = temp / "Share";
        // The tests count on `notes` being exactly 1000 bytes: "bytes 0-99/1000", the 1000 in the
        // log lines and the range 2000-3000 lying past the end all follow from that.
        temp.write("Share/notes.txt", notes);
        temp.write("Share/a b.txt", "spaced");
        // The percent sign here is not followed by two hex digits. The answer table asks for this
        // name unescaped and expects the file, so a stray percent has to be taken as it is.
        temp.write("Share/100%.txt", "percent");
        temp.write("Share/empty.bin", "");
        temp.write("Share/sub/inner.txt", "inner");
        temp.write("Share/Docs/a b.pdf", std::string(1234, 'p'));
        // Links in and out, a FIFO, secrets next to the folder.
        buildEscapeFolder(temp.path(), secretText);
        // Keeps each report in order, so that a test can compare the whole sequence, such as
        // {true, false} for a single download. The reports come while the test thread runs on,
        // hence the lock.
        activity->setOnChange([this](bool active) {
            std::lock_guard guard(lock);
            changes.push_back(active);
        });
    }

    // Starts the server on the fixture's folder and stores the port it got. `head` bounds the wait
    // for a request head and `send` the wait for a body that makes no progress. Tests of silent or
    // stalled peers pass 300 ms, while the others keep 10 s so that a slow machine does not trip
    // them.
    void startServer(std::chrono::milliseconds head = 10s, std::chrono::milliseconds send = 10s,
                     FileServerLimits limits = {}) {
        FileServerConfig config;
        config.root = root;
        // Port 0 lets the kernel pick a free port, so the real number is known only after start()
        // and is read back below.
        config.port = 0;
        // Writes down each call before judging it, so refused attempts can be inspected too. The
        // callback takes `lock`, so a test must not hold that lock while it waits for an answer
        // that needs this callback.
        config.auth = [this](const std::string& clientId, const std::string& token) {
            std::lock_guard guard(lock);
            authCalls.emplace_back(clientId, token);
            // Judged before the token, so this client is revoked whatever it sends. The 403 row of
            // the answer table sends no Authorization line at all.
            if (clientId == "gone")
                return AuthOutcome::revoked;
            return clientId == "phone" && token == "S3cret" ? AuthOutcome::ok : AuthOutcome::fail;
        };
        config.onLog = log.sink();
        config.transferActivity = activity;
        server = std::make_shared<FileHTTPServer>(std::move(config), head, send, limits);
        ASSERT_EQ(server->start(), std::nullopt);
        port = server->localPort();
        ASSERT_NE(port, 0);
    }

    // The path goes in as it stands, so the caller does the percent-encoding: "Docs/a%20b.pdf" for
    // the file "a b.pdf".
    std::string url(const std::string& relative) const {
        return "http://127.0.0.1:" + std::to_string(port) + "/files/" + relative;
    }
    std::vector<std::string> logLines() { return log.lines(); }
    bool logged(const std::string& line) { return log.contains(line); }

    TempDir temp;
    fs::path root;
    std::shared_ptr<TransferActivity> activity = std::make_shared<TransferActivity>();
    // Guards `authCalls` and `changes`. The log recorder is used without it.
    std::mutex lock;
    LogRecorder log;
    std::vector<std::pair<std::string, std::string>> authCalls;
    std::vector<bool> changes;
    std::shared_ptr<FileHTTPServer> server;
    std::uint16_t port = 0;
};

// Sends each row on a connection of its own and compares status line and body. It then checks the
// header rules that hold for whole groups of answers, and ends with a few headers in full.
TEST_F(FileHTTPServerTest, AnswerTable) {
    startServer();
    struct Case {
        std::string request, statusLine, body;
    };
    // As credentials this leaves out both identifying lines. DELETE and "/other" still get 405 and
    // 404 with it, while a GET below /files/ gets 401: method and path prefix are judged before
    // the client is.
    const std::string none;
    // Some rows pin down choices that are easy to undo by accident. A range wholly past the end
    // (2000-3000 of 1000 bytes) gets the entire file with 200. Dot segments that stay inside the
    // folder are resolved and a query is ignored. A refused HEAD still carries its short body,
    // while a served HEAD carries none.
    const Case cases[] = {
        {request("DELETE", "/files/notes.txt", "", none), "HTTP/1.1 405 Method Not Allowed",
         "Method Not Allowed"},
        {request("post", "/files/notes.txt"), "HTTP/1.1 405 Method Not Allowed",
         "Method Not Allowed"},
        {request("GET", "/other", "", none), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("GET", "/files/notes.txt", "", none), "HTTP/1.1 401 Unauthorized", "Unauthorized"},
        {request("HEAD", "/files/notes.txt", "", "X-Tandrel-Client-Id: phone\r\n"),
         "HTTP/1.1 401 Unauthorized", "Unauthorized"},
        {request("GET", "/files/notes.txt", "", "X-Tandrel-Client-Id: gone\r\n"),
         "HTTP/1.1 403 Forbidden", "Revoked"},
        // Nothing outside the folder, and nothing that is not a regular file.
        {request("GET", "/files/"), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("GET", "/files/missing.txt"), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("GET", "/files/sub"), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("GET", "/files/../secret.txt"), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("GET", "/files/%2e%2e/secret.txt"), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("GET", "/files/sub/%2E%2E/%2E%2E/secret.txt"), "HTTP/1.1 404 Not Found",
         "Not Found"},
        {request("GET", "/files/%2e%2e/Shared/leak.txt"), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("GET", "/files/notes.txt%00"), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("GET", "/files/out"), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("GET", "/files/fifo"), "HTTP/1.1 404 Not Found", "Not Found"},
        {request("HEAD", "/files/missing.txt"), "HTTP/1.1 404 Not Found", "Not Found"},
        // Served.
        {request("GET", "/files/notes.txt"), "HTTP/1.1 200 OK", notes},
        {request("GET", "/files/sub/../notes.txt?x=1"), "HTTP/1.1 200 OK", notes},
        {request("GET", "/files/in"), "HTTP/1.1 200 OK", "alpha"},
        {request("GET", "/files/a%20b.txt"), "HTTP/1.1 200 OK", "spaced"},
        {request("GET", "/files/100%.txt"), "HTTP/1.1 200 OK", "percent"},
        {request("GET", "/files/notes.txt", "Range: bytes=0-99\r\n"),
         "HTTP/1.1 206 Partial Content", notes.substr(0, 100)},
        {request("GET", "/files/notes.txt", "Range: bytes=2000-3000\r\n"), "HTTP/1.1 200 OK",
         notes},
        {request("HEAD", "/files/notes.txt"), "HTTP/1.1 200 OK", ""},
        {request("GET", "/files/empty.bin"), "HTTP/1.1 200 OK", ""},
    };
    for (const auto& c : cases) {
        const auto raw = roundTrip(port, c.request);
        ASSERT_TRUE(raw) << c.request;
        const auto response = parseResponse(*raw);
        ASSERT_TRUE(response) << c.request;
        EXPECT_EQ(response->statusLine, c.statusLine) << c.request;
        EXPECT_EQ(response->body, c.body) << c.request;
        // The next check takes front(), which is undefined on an empty list, so this has to end
        // the test rather than only note a failure.
        ASSERT_FALSE(response->headers.empty());
        // "Connection: close" must be the first header of each answer in the table, whatever the
        // status.
        EXPECT_EQ(response->headers.front().first + ": " + response->headers.front().second,
                  "Connection: close");
        // Both served statuses, 200 and 206, contain " 20" after the protocol version. The
        // refusals here are all 4xx, such as " 404", and do not.
        const bool refused = c.statusLine.find(" 20") == std::string::npos;
        EXPECT_EQ(response->header("Content-Type").has_value(), !refused) << c.request;
        EXPECT_EQ(response->header("Allow").has_value(),
                  c.statusLine.find("405") != std::string::npos);
        // Content-Length equals the body that arrived only on refusals, for example 9 for "Not
        // Found". A served HEAD announces the file's length with an empty body, so the same check
        // would fail there.
        if (refused) {
            EXPECT_EQ(response->header("Content-Length"), std::to_string(c.body.size()));
        }
    }
    // Compared byte for byte, so this also fixes the order of the headers and shows that a refusal
    // carries no others.
    EXPECT_EQ(*roundTrip(port, request("GET", "/other")),
              "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 9\r\n\r\nNot Found");
    const auto head = parseResponse(*roundTrip(port, request("HEAD", "/files/notes.txt")));
    EXPECT_EQ(head->header("Content-Length"), "1000");
    EXPECT_EQ(head->header("Accept-Ranges"), "bytes");
    EXPECT_EQ(head->header("Content-Type"), "application/octet-stream");
    const auto ranged = parseResponse(
        *roundTrip(port, request("GET", "/files/notes.txt", "Range: bytes=0-99\r\n")));
    // Both ends of a byte range are included, so 0-99 is 100 bytes, and the number after the slash
    // is the size of the whole file.
    EXPECT_EQ(ranged->header("Content-Range"), "bytes 0-99/1000");
    EXPECT_EQ(ranged->header("Content-Length"), "100");
    EXPECT_EQ(server->isRunning(), true);
}

// Looks at what reaches the auth callback, not at the answer. The header name and the word Bearer
// match in any letter case and spaces around the token are dropped, but the token keeps its case:
// "BEARER   MiXeD " yields "MiXeD". Another scheme, or no space after Bearer, yields an empty
// token.
TEST_F(FileHTTPServerTest, TokenTakenFromBearerOnly) {
    startServer();
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Authorization: Bearer S3cret\r\n", "S3cret"},
        {"Authorization: BEARER   MiXeD \r\n", "MiXeD"},
        {"Authorization: Basic S3cret\r\n", ""},
        {"Authorization: BearerS3cret\r\n", ""},
    };
    for (const auto& [line, token] : cases) {
        {
            // Held only for the clear. The request that follows makes the server call the auth
            // callback, which needs this lock before an answer can come.
            std::lock_guard guard(lock);
            authCalls.clear();
        }
        roundTrip(port,
                  request("GET", "/files/notes.txt", "", "x-TANDREL-client-ID: pad\r\n" + line));
        std::lock_guard guard(lock);
        // Exactly one call for each request, made even when no token was found. Index 0 below
        // relies on it.
        ASSERT_EQ(authCalls.size(), 1u) << line;
        EXPECT_EQ(authCalls[0], std::make_pair(std::string("pad"), token)) << line;
    }
    std::lock_guard guard(lock);
    authCalls.clear();
    // Method and target are checked before credentials.
    roundTrip(port, request("DELETE", "/files/notes.txt"));
    roundTrip(port, request("GET", "/other"));
    EXPECT_TRUE(authCalls.empty());
}

// A request whose token fails is refused before anything of the folder is looked at, whatever
// path it names: a FIFO in the folder is never opened for it, not even just after the server
// served a file of the same folder. Every open of the FIFO is reported to a fanotify group of
// the test's own before that open returns (by file handle: a descriptor of the FIFO for the
// event could not be made).
TEST_F(FileHTTPServerTest, ARequestWithoutAValidTokenOpensNothing) {
    // FAN_NONBLOCK makes a read of an empty queue fail with EAGAIN instead of waiting, and the
    // check for "nothing was opened" is built on that.
    UniqueFd opens(
        ::fanotify_init(FAN_CLASS_NOTIF | FAN_CLOEXEC | FAN_NONBLOCK | FAN_REPORT_FID, O_RDONLY));
    if (!opens)
        GTEST_SKIP() << "no fanotify here: " << std::strerror(errno);
    // The mark is set before the server starts, so an open during its start would be seen as well.
    ASSERT_EQ(
        ::fanotify_mark(opens.get(), FAN_MARK_ADD, FAN_OPEN, AT_FDCWD, (root / "fifo").c_str()), 0);
    startServer();
    // Turns a missing or unreadable answer into the text "no answer", so that it shows up as a
    // plain mismatch with the expected status line.
    const auto statusOf = [&](const std::string& target, const std::string& credentials) {
        const auto answer = roundTrip(port, request("GET", target, "", credentials));
        const auto response = answer ? parseResponse(*answer) : std::nullopt;
        return response ? response->statusLine : "no answer";
    };
    const std::string phone = "X-Tandrel-Client-Id: phone\r\nAuthorization: Bearer S3cret\r\n";
    EXPECT_EQ(statusOf("/files/notes.txt", phone), "HTTP/1.1 200 OK");
    const std::pair<std::string, std::string> refused[] = {
        {"", "HTTP/1.1 401 Unauthorized"},
        {"X-Tandrel-Client-Id: phone\r\nAuthorization: Bearer wrong\r\n",
         "HTTP/1.1 401 Unauthorized"},
        {"X-Tandrel-Client-Id: gone\r\nAuthorization: Bearer S3cret\r\n", "HTTP/1.1 403 Forbidden"},
    };
    // Three sets of credentials against three targets. The status depends on the credentials
    // alone, so a refused client cannot tell an existing path from a missing one or from a FIFO.
    for (const auto& [credentials, status] : refused)
        for (const auto* target : {"/files/fifo", "/files/notes.txt", "/files/missing.txt"})
            EXPECT_EQ(statusOf(target, credentials), status) << target << " " << credentials;
    char events[4096];
    // Nine refused requests later the queue must still be empty. EAGAIN is checked as well,
    // because -1 alone could also mean that the read itself went wrong.
    EXPECT_EQ(::read(opens.get(), events, sizeof events), -1);
    EXPECT_EQ(errno, EAGAIN);
    // A paired device's request for it opens it without waiting for a writer, and finds no file.
    EXPECT_EQ(statusOf("/files/fifo", phone), "HTTP/1.1 404 Not Found");
    // The counterpart to the empty read above: an accepted request for the FIFO does leave an
    // event. Without this, a mark that never reported anything would let the test pass.
    EXPECT_GT(::read(opens.get(), events, sizeof events), 0);
}

// Uses curl as an independent client for whole files, HEAD, ranges and escaped paths, then
// compares the complete log. The order of the requests matters, since the expected lines at the
// end follow it.
TEST_F(FileHTTPServerTest, CurlPathsAndLogLines) {
    // Longer than two chunks: 262,144 + 262,144 + the rest.
    std::string big(2 * 262144 + 4321, '\0');
    // The fixed seed gives the same bytes on each run. Varied content lets cmp notice a chunk that
    // is repeated, swapped or dropped, which a file of equal bytes would hide.
    std::mt19937 random(7);
    for (auto& byte : big)
        byte = static_cast<char>(random());
    const auto bigPath = temp.write("Share/big.bin", big);
    // Access and modification time are set to a known moment before the server starts. The
    // modification time is the one that returns as Last-Modified in the HEAD check below.
    const timespec times[2] = {{784111777, 0}, {784111777, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (root / "notes.txt").c_str(), times, 0), 0);
    startServer();
    const std::vector<std::string> credentials{"-H", "X-Tandrel-Client-Id: phone", "-H",
                                               "Authorization: Bearer S3cret"};
    auto withCredentials = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), credentials.begin(), credentials.end());
        return arguments;
    };

    const auto copy = temp / "copy.bin";
    // The body goes to a file, so the output holds only the status code that -w prints. Where a
    // later call has no -o, the code follows the body directly, as in "Not Found404".
    auto got = curl(withCredentials({"-o", copy.string(), "-w", "%{http_code}", url("big.bin")}));
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.output, "200");
    EXPECT_EQ(run({"cmp", bigPath.string(), copy.string()}).status, 0);

    got = curl(withCredentials({"-I", url("notes.txt")}));
    auto head = parseResponse(got.output);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(head->header("Content-Length"), "1000");
    EXPECT_EQ(head->header("Last-Modified"), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(head->body, "");

    got = curl(withCredentials({"-i", "-r", "0-99", url("notes.txt")}));
    auto ranged = parseResponse(got.output);
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->statusLine, "HTTP/1.1 206 Partial Content");
    EXPECT_EQ(ranged->header("Content-Range"), "bytes 0-99/1000");
    EXPECT_EQ(ranged->body, notes.substr(0, 100));

    // This range straddles the first chunk boundary at 262,144: 144 bytes lie before it and 156
    // after it.
    got = curl(withCredentials({"-r", "262000-262299", url("big.bin")}));
    EXPECT_EQ(got.output, big.substr(262000, 300));
    // A range without a start counts from the end, so "-10" means the last ten bytes.
    got = curl(withCredentials({"-r", "-10", url("big.bin")}));
    EXPECT_EQ(got.output, big.substr(big.size() - 10));
    got = curl(withCredentials({"-i", "-r", "2000-3000", url("notes.txt")}));
    EXPECT_EQ(parseResponse(got.output)->statusLine, "HTTP/1.1 200 OK");

    got = curl(withCredentials({"-w", "%{http_code}", url("Docs/a%20b.pdf")}));
    EXPECT_EQ(got.output, std::string(1234, 'p') + "200");
    got = curl(withCredentials({"-w", "%{http_code}", url("nope.txt")}));
    EXPECT_EQ(got.output, "Not Found404");

    // A line may be logged after curl already has its answer. Waiting for the last expected line
    // first lets the whole list be compared in one go below.
    EXPECT_TRUE(eventually([&] { return logged("HTTP 200 Docs/a b.pdf (1234 bytes)"); }));
    EXPECT_TRUE(eventually([&] { return activity->depth() == 0; }));
    // The size logged is that of the answer: 528609 is 2 * 262144 + 4321, and a range logs its own
    // length. HEAD logs the file's 1000 bytes although no body was sent, and the 404 leaves no
    // line.
    const std::vector<std::string> expected{"File HTTP on port " + std::to_string(port),
                                            "HTTP 200 big.bin (528609 bytes)",
                                            "HTTP 200 notes.txt (1000 bytes)",
                                            "HTTP 206 notes.txt (100 bytes)",
                                            "HTTP 206 big.bin (300 bytes)",
                                            "HTTP 206 big.bin (10 bytes)",
                                            "HTTP 200 notes.txt (1000 bytes)",
                                            "HTTP 200 Docs/a b.pdf (1234 bytes)"};
    EXPECT_EQ(logLines(), expected);
}

// Transfer activity is meant for bodies with bytes in them. An empty file and a HEAD must not
// report any, and a normal GET must report exactly one start and one end.
TEST_F(FileHTTPServerTest, EmptyFileAndHeadAreNotTransfers) {
    startServer();
    EXPECT_EQ(parseResponse(*roundTrip(port, request("GET", "/files/empty.bin")))
                  ->header("Content-Length"),
              "0");
    roundTrip(port, request("HEAD", "/files/notes.txt"));
    // The HEAD's log line shows that the server has dealt with the request, which gives the check
    // for an empty list below its meaning.
    EXPECT_TRUE(eventually([&] { return logged("HTTP 200 notes.txt (1000 bytes)"); }));
    {
        std::lock_guard guard(lock);
        EXPECT_TRUE(changes.empty());
    }
    roundTrip(port, request("GET", "/files/notes.txt"));
    // The end of the transfer may be reported after the client has read the body, so this polls.
    // Each try takes the lock afresh, which lets the report in between tries.
    EXPECT_TRUE(eventually([&] {
        std::lock_guard guard(lock);
        return changes == std::vector<bool>{true, false};
    }));
}

TEST_F(FileHTTPServerTest, ResumesOnlyTheSameFile) {
    startServer();
    const std::vector<std::string> credentials{"-H", "X-Tandrel-Client-Id: phone", "-H",
                                               "Authorization: Bearer S3cret"};
    // Adds -i so that curl prints the headers, which parseResponse needs. If the answer cannot be
    // parsed, an empty Response is returned, so the caller's comparisons fail without
    // dereferencing nothing.
    const auto get = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), credentials.begin(), credentials.end());
        arguments.insert(arguments.begin(), "-i");
        arguments.push_back(url("notes.txt"));
        const auto got = curl(arguments);
        EXPECT_EQ(got.status, 0);
        auto response = parseResponse(got.output);
        EXPECT_TRUE(response);
        return response.value_or(Response{});
    };

    // The tag names this state of the file, the same on every answer.
    const auto first = get({});
    // The tag is kept with its quotes, so it can be put into If-Range and If-None-Match unchanged.
    const auto tag = first.header("ETag").value_or("");
    EXPECT_TRUE(
        std::regex_match(tag, std::regex(R"("[0-9a-f]+-[0-9a-f]+-[0-9a-f]+-[0-9a-f]+-[0-9a-f]+")")))
        << tag;
    EXPECT_EQ(get({"-I"}).header("ETag"), tag);
    EXPECT_EQ(get({"-r", "0-99"}).header("ETag"), tag);

    // An open-ended range from 100 gives bytes 100 to 999, the last 900. If-Range lets that stand
    // only while the tag still matches; otherwise the whole file comes with 200.
    const auto resumed = get({"-r", "100-", "-H", "If-Range: " + tag});
    EXPECT_EQ(resumed.statusLine, "HTTP/1.1 206 Partial Content");
    EXPECT_EQ(resumed.header("Content-Range"), "bytes 100-999/1000");
    EXPECT_EQ(resumed.body, notes.substr(100));
    // This server gives no date to compare, so a date never matches.
    const auto byDate = get({"-r", "100-", "-H", "If-Range: " + *first.header("Last-Modified")});
    EXPECT_EQ(byDate.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(byDate.body, notes);

    // If-None-Match accepts a list, a star and the weak form W/ of the tag; any match gives 304
    // without a body. A list with only foreign tags serves the file. The tag is sent in each case.
    const struct {
        std::string request, statusLine, body;
    } conditions[] = {
        {"If-None-Match: " + tag, "HTTP/1.1 304 Not Modified", ""},
        {"If-None-Match: \"other\", W/" + tag, "HTTP/1.1 304 Not Modified", ""},
        {"If-None-Match: *", "HTTP/1.1 304 Not Modified", ""},
        {"If-None-Match: \"other\"", "HTTP/1.1 200 OK", notes},
    };
    for (const auto& c : conditions) {
        const auto answer = get({"-H", c.request});
        EXPECT_EQ(answer.statusLine, c.statusLine) << c.request;
        EXPECT_EQ(answer.body, c.body) << c.request;
        EXPECT_EQ(answer.header("ETag"), tag) << c.request;
    }
    const auto notModified = get({"-I", "-H", "If-None-Match: " + tag});
    EXPECT_EQ(notModified.statusLine, "HTTP/1.1 304 Not Modified");
    // The 304 to a HEAD still announces the file's 1000 bytes, though no body follows.
    EXPECT_EQ(notModified.header("Content-Length"), "1000");

    // Appended to, then rewritten in place at the same size with a new time: each time a range
    // resumed with the old tag gets the whole new file.
    std::string changed = notes + "appended";
    temp.write("Share/notes.txt", changed);
    auto previous = tag;
    // Each round tests the change made before it and then prepares the next. Round 0 sees the
    // appended file of 1008 bytes, and round 1 sees the same size with a new first byte. The
    // change made at the end of round 1 is not fetched.
    for (int change = 0; change < 2; ++change) {
        const auto answer = get({"-r", "100-", "-H", "If-Range: " + previous});
        EXPECT_EQ(answer.statusLine, "HTTP/1.1 200 OK") << change;
        EXPECT_EQ(answer.body, changed) << change;
        const auto now = answer.header("ETag").value_or("");
        EXPECT_NE(now, previous) << change;
        EXPECT_EQ(get({"-H", "If-None-Match: " + previous}).statusLine, "HTTP/1.1 200 OK");
        const auto again = get({"-r", "100-", "-H", "If-Range: " + now});
        EXPECT_EQ(again.statusLine, "HTTP/1.1 206 Partial Content") << change;
        EXPECT_EQ(again.body, changed.substr(100)) << change;

        previous = now;
        // Keeps the expected text in step with the byte written to the file just below.
        changed[0] = 'Z';
        // Opened without O_TRUNC and written at offset 0, so the file keeps its inode and its size
        // and only one byte differs.
        const int fd = ::open((root / "notes.txt").c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "Z", 1, 0), 1);
        ::close(fd);
        const timespec times[2] = {{784111777, 0}, {784111777, 500}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (root / "notes.txt").c_str(), times, 0), 0);
    }
    // A 304 is logged too, with 0 bytes because no body was sent.
    EXPECT_TRUE(eventually([&] { return logged("HTTP 304 notes.txt (0 bytes)"); }));
}

// What cp -p, rsync --inplace -t and touch -r leave: new bytes at the same size, with the old
// modification time put back to the nanosecond. A range resumed with the old tag must not join
// the old file's first bytes to the new file's rest.
TEST_F(FileHTTPServerTest, ARewriteWithItsTimesPutBackGetsANewTag) {
    startServer();
    const auto get = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"-i", "-H", "X-Tandrel-Client-Id: phone", "-H",
                                             "Authorization: Bearer S3cret"});
        arguments.push_back(url("notes.txt"));
        const auto got = curl(arguments);
        EXPECT_EQ(got.status, 0);
        return parseResponse(got.output).value_or(Response{});
    };
    const fs::path file = root / "notes.txt";
    struct stat before {};
    // Taken before the rewrite: it supplies the times to put back and the change time that the
    // loop below has to get past.
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const auto oldTag = get({}).header("ETag").value_or("");
    ASSERT_FALSE(oldTag.empty());

    // All R and as long as `notes`, so a resumed answer that mixed old and new bytes would be
    // visible in the body.
    const std::string rewritten(notes.size(), 'R');
    const int fd = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, rewritten.data(), rewritten.size(), 0),
              static_cast<ssize_t>(rewritten.size()));
    ::close(fd);
    // The change time comes from a clock that may tick only every few milliseconds: the times are
    // put back until the kernel has dated the change later than the original.
    struct stat after {};
    // utimensat sets access and modification time as asked, but the kernel stamps the change time
    // itself on each call and no argument can choose it. Repeating the call therefore moves only
    // that time on, until it differs from the one in `before`.
    do {
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
    } while (after.st_ctim.tv_sec == before.st_ctim.tv_sec &&
             after.st_ctim.tv_nsec == before.st_ctim.tv_nsec);
    // Confirms the premise before the server is asked: same size and same modification time to the
    // nanosecond. If either differed, a new tag would prove nothing about the change time.
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // The old tag no longer matches, so the range is ignored and the whole new file comes back.
    // That answer also brings the new tag, with which a range works again.
    const auto resumed = get({"-r", "100-", "-H", "If-Range: " + oldTag});
    EXPECT_EQ(resumed.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(resumed.body, rewritten);
    const auto newTag = resumed.header("ETag").value_or("");
    EXPECT_NE(newTag, oldTag);
    EXPECT_EQ(get({"-H", "If-None-Match: " + oldTag}).statusLine, "HTTP/1.1 200 OK");
    const auto again = get({"-r", "100-", "-H", "If-Range: " + newTag});
    EXPECT_EQ(again.statusLine, "HTTP/1.1 206 Partial Content");
    EXPECT_EQ(again.body, rewritten.substr(100));
}

TEST_F(FileHTTPServerTest, BadHeadsAreDroppedWithoutAnAnswer) {
    startServer();
    {
        HTTPTestClient client(port);
        // 70000 bytes with no end of the head in sight exceed what the server will gather, so it
        // closes without a word. The next block, with about 60000 bytes of padding, stays under
        // that limit.
        client.send(std::string(70000, 'a'));
        EXPECT_EQ(client.readToEnd(), "");
    }
    {
        // Just under the limit, the head is still read.
        const auto raw = roundTrip(
            port, request("GET", "/files/notes.txt", "X-Pad: " + std::string(60000, 'x') + "\r\n"));
        EXPECT_EQ(parseResponse(*raw)->statusLine, "HTTP/1.1 200 OK");
    }
    // Four ways for a head to be unusable: cut off in the middle of a header, a target byte that
    // is not valid UTF-8, a request line with only a method, and no request line at all.
    for (const std::string bad : {"GET /files/notes.txt HTTP/1.1\r\nX-Tandrel-Client-Id: pho",
                                  "GET /files/\xFF HTTP/1.1\r\n\r\n", "GET\r\n\r\n", "\r\n\r\n"}) {
        HTTPTestClient client(port);
        client.send(bad);
        // The first of these heads never ends. Closing the sending side tells the server that
        // nothing more will come, so the test need not sit out the 10 s head time-out.
        client.finishSending();
        EXPECT_EQ(client.readToEnd(), "") << bad;
    }
    // A second request on the same connection is never read.
    const auto twice =
        roundTrip(port, request("GET", "/files/a%20b.txt") + request("GET", "/files/notes.txt"));
    EXPECT_EQ(parseResponse(*twice)->body, "spaced");
    // The FIFO neither stalls this connection nor the others.
    HTTPTestClient waiting(port);
    // Half a head keeps this connection open while another one asks for the FIFO. If opening the
    // FIFO blocked the server, neither that request nor the rest of this one would be answered.
    waiting.send("GET /files/notes.txt HTTP/1.1\r\n");
    EXPECT_EQ(parseResponse(*roundTrip(port, request("GET", "/files/fifo")))->body, "Not Found");
    // Completes the head without any credentials, hence the 401.
    waiting.send("\r\n");
    EXPECT_EQ(parseResponse(*waiting.readToEnd())->statusLine, "HTTP/1.1 401 Unauthorized");
    // Only the answers that served a file are logged.
    const std::vector<std::string> expected{"File HTTP on port " + std::to_string(port),
                                            "HTTP 200 notes.txt (1000 bytes)",
                                            "HTTP 200 a b.txt (6 bytes)"};
    EXPECT_EQ(logLines(), expected);
}

TEST_F(FileHTTPServerTest, SilentPeersAreDroppedAtTheTimeOuts) {
    // truncate makes a sparse file of 64 MiB without writing its data. The size is there so that
    // the body does not fit into the socket buffers and the server has to wait for its reader.
    ASSERT_EQ(::truncate(temp.write("Share/huge.bin", "").c_str(), 64 << 20), 0);
    startServer(300ms, 300ms);
    HTTPTestClient silent(port);
    HTTPTestClient partial(port);
    partial.send("GET /files/notes.txt HTTP/1.1\r\n");
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(silent.waitClosed(30s));
    EXPECT_TRUE(partial.waitClosed(30s));
    // The clock is read after both clients were created and one had sent, so part of the 300 ms
    // may already be over. The bound is 250 ms to allow for that.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 250ms);

    // A client that stops reading is dropped once the body makes no progress.
    HTTPTestClient stalled(port, 4096);
    stalled.send(request("GET", "/files/huge.bin"));
    // The client reads nothing in these two steps. The depth rises when the body starts and must
    // fall again through the send time-out alone.
    EXPECT_TRUE(eventually([&] { return activity->depth() == 1; }));
    EXPECT_TRUE(eventually([&] { return activity->depth() == 0; }));
    std::size_t received = 0;
    // Takes out what the kernel had already buffered before the connection was dropped. The total
    // must stay below the file's 64 MiB, and a body cut off this way leaves no log line.
    while (true) {
        const auto chunk = stalled.read(1 << 20, 2s);
        if (chunk.empty())
            break;
        received += chunk.size();
    }
    EXPECT_LT(received, std::size_t(64) << 20);
    EXPECT_FALSE(logged("HTTP 200 huge.bin (67108864 bytes)"));
    // A reader that keeps up is not.
    const auto whole =
        curl({"-H", "X-Tandrel-Client-Id: phone", "-H", "Authorization: Bearer S3cret", "-o",
              "/dev/null", "-w", "%{size_download}", url("notes.txt")});
    EXPECT_EQ(whole.output, "1000");
}

// A peer that keeps sending after its head still gets the whole answer, and the connection ends
// at the linger limit although the input never stops.
TEST_F(FileHTTPServerTest, APeerThatNeverStopsSendingIsClosedAfterItsAnswer) {
    startServer(300ms, 300ms);
    HTTPTestClient client(port);
    ASSERT_TRUE(client.send(request("GET", "/files/notes.txt")));
    std::atomic<bool> sending{true};
    std::thread flood([&] {
        const std::string junk(65536, 'j');
        // Sending fails once the server has closed the connection, and that is the only way out of
        // this loop. `sending` turning false is thus the sign that the connection really ended.
        while (client.send(junk)) {
        }
        sending = false;
    });
    const auto answer = client.readToEnd();
    ASSERT_TRUE(answer);
    EXPECT_EQ(parseResponse(*answer)->body, notes);
    const bool closed = eventually([&] { return !sending; });
    EXPECT_TRUE(closed);
    // If the server never closed, the flood would go on and the join below would wait forever.
    // Ending the sending side makes the next send fail, so the test can report its failure and
    // finish.
    if (!closed)
        client.finishSending();
    // The thread uses `client` and `sending` by reference, so it has to end before they go out of
    // scope.
    flood.join();
}

TEST_F(FileHTTPServerTest, FileThatShrinksOrVanishesWhileStreaming) {
    const auto big = temp.write("Share/big.bin", "");
    ASSERT_EQ(::truncate(big.c_str(), 32 << 20), 0);
    const auto other = temp.write("Share/other.bin", "");
    ASSERT_EQ(::truncate(other.c_str(), 32 << 20), 0);
    startServer();

    // The small receive buffer holds the server back, so it still has most of the file to send
    // when the test changes it after the first 4096 bytes.
    HTTPTestClient shrinking(port, 4096);
    shrinking.send(request("GET", "/files/big.bin"));
    auto head = shrinking.read(4096);
    ASSERT_EQ(head.rfind("HTTP/1.1 200 OK", 0), 0u);
    // The head has already announced 33554432 bytes, but only the first 1 MiB of the file is left.
    // The server cannot keep that promise and must end the connection short, without hanging.
    ASSERT_EQ(::truncate(big.c_str(), 1 << 20), 0);
    // A 4 KiB receive buffer makes 32 MiB a long read on a busy machine: wait as long as needed.
    const auto rest = shrinking.readToEnd(std::chrono::seconds(300));
    ASSERT_TRUE(rest);
    // The sum includes the head, so a total below 32 MiB means the body is certainly short.
    EXPECT_LT(head.size() + rest->size(), std::size_t(32) << 20);

    HTTPTestClient vanishing(port, 4096);
    vanishing.send(request("GET", "/files/other.bin"));
    head = vanishing.read(4096);
    ASSERT_EQ(head.rfind("HTTP/1.1 200 OK", 0), 0u);
    // Removing a file takes away only its name. The server's open descriptor keeps the data alive,
    // so this download must still arrive complete.
    fs::remove(other);
    const auto tail = vanishing.readToEnd(std::chrono::seconds(300));
    ASSERT_TRUE(tail);
    const auto all = head + *tail;
    EXPECT_EQ(parseResponse(all)->body.size(), std::size_t(32) << 20);

    EXPECT_TRUE(eventually([&] { return logged("HTTP 200 other.bin (33554432 bytes)"); }));
    // The shortened answer is logged with the size announced in its head, not with what was sent.
    // A download dropped at the send time-out, by contrast, leaves no such line.
    EXPECT_TRUE(logged("HTTP 200 big.bin (33554432 bytes)"));
    EXPECT_TRUE(eventually([&] { return activity->depth() == 0; }));
}

// Root reads a file whatever its mode. For this thread, and the threads it starts from now on,
// the capabilities that let it do so are put aside, and taken back at the end.
class WithoutReadOverride {
  public:
    // If the capabilities cannot be read or set, `changed_` stays false, the thread keeps what it
    // had and the destructor does nothing. Callers must therefore check the effect themselves, as
    // the test below does by opening the file.
    WithoutReadOverride() {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Only the effective set is reduced. The permitted set keeps both bits, and that is what
        // allows the destructor to raise them again. Both capability numbers are below 32, so the
        // first of the two structures holds them.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    // Capabilities belong to a thread, so the object has to be destroyed on the thread that made
    // it, as a local variable is.
    ~WithoutReadOverride() {
        if (changed_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    // A copy would restore the saved set a second time, possibly while the original is still meant
    // to hold it back.
    WithoutReadOverride(const WithoutReadOverride&) = delete;
    WithoutReadOverride& operator=(const WithoutReadOverride&) = delete;

  private:
    // Version 3 of this interface spreads the 64 capability bits over two structures, which is why
    // `saved_` has two elements. Pid 0 means the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

// A listed file that cannot be opened is answered with a status, and the reason logged.
TEST_F(FileHTTPServerTest, AFileThatCannotBeOpenedIsAnsweredWithAStatus) {
    const auto locked = temp.write("Share/locked.txt", "locked");
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    // Has to stand before startServer: a new thread inherits the capabilities of the one that
    // starts it, so threads the server already had would still be able to read the file.
    const WithoutReadOverride unprivileged;
    // Tries the open directly instead of asking for the user id, because what counts is whether
    // mode 0 really keeps this process out.
    if (const int fd = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        ::close(fd);
        GTEST_SKIP() << "this process reads files whatever their mode";
    }
    startServer();
    for (const std::string method : {"GET", "HEAD"}) {
        const auto raw = roundTrip(port, request(method, "/files/locked.txt"));
        ASSERT_TRUE(raw) << method;
        const auto response = parseResponse(*raw);
        ASSERT_TRUE(response) << method;
        EXPECT_EQ(response->statusLine, "HTTP/1.1 403 Forbidden") << method;
        EXPECT_EQ(response->body, "Forbidden") << method;
    }
    EXPECT_TRUE(log.waitFor("HTTP 403 locked.txt: Permission denied", 2));
    std::lock_guard guard(lock);
    // No body of the file was ever sent, so neither request may appear as a transfer.
    EXPECT_TRUE(changes.empty());
}

// Covers both sides of a stop: new connections are refused, while one accepted earlier may finish
// its head and still gets the file. Afterwards the port must be free for another server.
TEST_F(FileHTTPServerTest, StopClosesTheListenerButNotAcceptedConnections) {
    startServer();
    EXPECT_EQ(server->start(), std::nullopt); // a second start does nothing
    HTTPTestClient accepted(port);
    ASSERT_TRUE(accepted.connected());
    // Leaves the head unfinished, so that the connection is still waiting for input when the
    // server stops.
    accepted.send("GET /files/notes.txt HTTP/1.1\r\n");
    // Connections are accepted in order: once a later one is answered, this one was accepted.
    ASSERT_TRUE(roundTrip(port, request("GET", "/other")));
    server->stop();
    EXPECT_FALSE(server->isRunning());
    EXPECT_FALSE(HTTPTestClient(port).connected());
    accepted.send("X-Tandrel-Client-Id: phone\r\nAuthorization: Bearer S3cret\r\n\r\n");
    const auto answer = accepted.readToEnd();
    ASSERT_TRUE(answer);
    const auto response = parseResponse(*answer);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, notes);

    // The port is free again at once, as a restart of sharing needs.
    FileServerConfig again;
    again.root = root;
    // The number the stopped server used, not 0, so that start() has to get this very port.
    again.port = port;
    FileHTTPServer next(again);
    EXPECT_EQ(next.start(), std::nullopt);
    // `next` is still listening at this point, so this start must fail and say which port was in
    // the way.
    FileHTTPServer clash(again);
    EXPECT_EQ(clash.start(),
              (StartFailure{std::error_code(EADDRINUSE, std::system_category()).message(),
                            port,
                            {}})); // this account's own listener: no other account to name
    EXPECT_FALSE(clash.isRunning());
}

TEST_F(FileHTTPServerTest, AcceptsIPv6AndIPv4OnOneSocket) {
    startServer();
    // This socket only probes: it connects to the IPv6 loopback address and is closed without
    // sending. Hosts without IPv6 skip the test instead of failing it.
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        GTEST_SKIP() << "no IPv6 on this host";
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(port);
    address.sin6_addr = in6addr_loopback;
    const bool connected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (!connected)
        GTEST_SKIP() << "no IPv6 loopback on this host";
    EXPECT_EQ(parseResponse(*roundTrip(port, request("GET", "/files/notes.txt")))->body, notes);
}

// Four queues take connections from the one socket: a crowd of downloads from several threads,
// some abandoned midway, then a client dropped while its downloads stall on every queue.
TEST_F(FileHTTPServerTest, SeveralQueuesServeACrowdAndCountEveryTransfer) {
    const std::string medium(1 << 20, 'm');
    temp.write("Share/medium.bin", medium);
    ASSERT_EQ(::truncate(temp.write("Share/huge.bin", "").c_str(), 64 << 20), 0);
    // With 10 s time-outs, the stalled downloads further down can all stand at the same time, and
    // dropClient rather than the send time-out is what should end them.
    startServer(10s, 10s, FileServerLimits{.queues = 4});

    std::atomic<int> wrong = 0;
    std::vector<std::thread> crowd;
    for (int t = 0; t < 8; ++t)
        crowd.emplace_back([&, t] {
            for (int i = 0; i < 12; ++i) {
                // Of the 96 requests, 32 are given up: each thread abandons 4 of its 12, and `t`
                // shifts which ones, so complete and abandoned downloads overlap. Leaving the
                // block destroys the client after about 1000 bytes.
                if ((t + i) % 3 == 0) {
                    HTTPTestClient abandoned(port);
                    abandoned.send(request("GET", "/files/medium.bin"));
                    abandoned.read(1000);
                    continue;
                }
                const auto answer = roundTrip(port, request("GET", "/files/medium.bin"));
                const auto response = answer ? parseResponse(*answer) : std::nullopt;
                if (!response || response->body != medium)
                    ++wrong;
            }
        });
    for (auto& thread : crowd)
        thread.join();
    // The threads only count their mismatches, and the total is judged here once all of them have
    // been joined.
    EXPECT_EQ(wrong, 0);
    // Abandoned downloads must give back their place in the count just like complete ones,
    // otherwise the depth would never return to 0.
    EXPECT_TRUE(eventually([&] { return activity->depth() == 0; }));

    std::vector<std::unique_ptr<HTTPTestClient>> stalled;
    for (int i = 0; i < 8; ++i) {
        stalled.push_back(std::make_unique<HTTPTestClient>(port, 4096));
        stalled.back()->send(request("GET", "/files/huge.bin"));
    }
    // All eight downloads have to be under way before the client is dropped, so that the drop
    // meets running transfers and not requests still waiting to be read.
    ASSERT_TRUE(eventually([&] { return activity->depth() == 8; }));
    server->dropClient("phone");
    for (auto& client : stalled) {
        // Reads away what was buffered before the drop, so that the end of the connection can be
        // seen.
        for (std::string chunk; !(chunk = client->read(1 << 20, 10s)).empty();) {
        }
        EXPECT_TRUE(client->waitClosed(10s));
    }
    EXPECT_TRUE(eventually([&] { return activity->depth() == 0; }));
    // Reports from two queues may arrive in either order (one queue's "idle" after another's
    // "busy"), and a report runs just after the count changed; but every rise of the count from
    // zero is reported, and so is its return.
    EXPECT_TRUE(eventually([&] {
        std::lock_guard guard(lock);
        // Order is not compared, only number: as many busy reports as idle ones, and at least one
        // of each.
        const auto rises = std::count(changes.begin(), changes.end(), true);
        return rises > 0 && rises == std::count(changes.begin(), changes.end(), false);
    }));
}

TEST(FileHTTPServerLifetime, NothingLeftAfterDestruction) {
    TempDir temp;
    temp.write("Share/notes.txt", notes);
    ASSERT_EQ(::truncate(temp.write("Share/huge.bin", "").c_str(), 64 << 20), 0);
    // Counted after the files are made and before any server or client exists, so the same number
    // must come back once both are gone.
    const auto before = openDescriptorCount();
    {
        // Declared outside the server's block, so the two clients outlive the server and can watch
        // it close their connections.
        std::unique_ptr<HTTPTestClient> midHead, stalled;
        {
            FileServerConfig config;
            config.root = temp / "Share";
            config.auth = [](const std::string&, const std::string&) { return AuthOutcome::ok; };
            config.transferActivity = std::make_shared<TransferActivity>();
            // The config is passed without being moved from, because its transfer activity is
            // still read below.
            FileHTTPServer server(config);
            ASSERT_EQ(server.start(), std::nullopt);
            const auto port = server.localPort();
            // Eighty connections through four different endings: served, not found, a range and a
            // dropped head. A descriptor lost on any of these paths would show in the final count.
            for (int i = 0; i < 20; ++i) {
                roundTrip(port, request("GET", "/files/notes.txt"));
                roundTrip(port, request("GET", "/files/missing"));
                roundTrip(port, request("GET", "/files/notes.txt", "Range: bytes=-5\r\n"));
                roundTrip(port, "\xFF\r\n\r\n");
            }
            midHead = std::make_unique<HTTPTestClient>(port);
            midHead->send("GET /files/notes.txt HTTP/1.1\r\n");
            stalled = std::make_unique<HTTPTestClient>(port, 4096);
            stalled->send(request("GET", "/files/huge.bin"));
            // Makes sure the large body has started, so that destruction meets one connection in
            // its head and one in its body.
            ASSERT_TRUE(eventually([&] { return config.transferActivity->depth() == 1; }));
            // Stopping leaves accepted connections alone, so closing these two falls to the
            // destructor at the end of this block.
            server.stop();
        }
        // The server's destruction closed both, and its queue is gone.
        EXPECT_TRUE(midHead->waitClosed(30s));
        std::size_t received = 0;
        for (std::string chunk; !(chunk = stalled->read(1 << 20, 5s)).empty();)
            received += chunk.size();
        EXPECT_LT(received, std::size_t(64) << 20);
    }
    // Taken after the clients are destroyed too, since their sockets count in this same process.
    EXPECT_EQ(openDescriptorCount(), before);
}

} // namespace
