// Every way out of the shared folder, tried on both roads: HTTP and the USB tunnel. Each row must
// give no byte from outside, end in time, and give the road's own refusal.
#include "http/FileHTTPServer.h"
#include "http/HTTPTestClient.h"
#include "support/EscapeFolder.h"
#include "usb/USBFileServer.h"
#include "usb/support/TestMuxd.h"
#include "usb/support/USBSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <thread>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Each is refused as a missing file: HTTP 404 "Not Found", USB usbGetFail "Not found.". Special
// files (a FIFO, a socket) never resolve, so neither road opens them.
const std::string rows[] = {
    "..",
    "../secret.txt",
    "a/../../x",
    ".%2e",
    ".%2e/secret.txt",
    "%2e%2e/secret.txt",
    ".%%32%65/secret.txt",
    "%252e%252e/secret.txt",
    "..%2fsecret.txt",
    "//etc/passwd",
    "/../secret.txt",
    "a.txt%00",
    "%00../secret.txt",
    "out",
    "up/secret.txt",
    "up/Shared/leak.txt",
    "mid/leak.txt",
    "dangling",
    "../Shared/leak.txt",
    "sub/../../Shared/leak.txt",
    "sub",
    "fifo",
    "sock",
    // Links out after a missing component, which once left the rest unresolved.
    "nonexist/../dir_out/secret.txt",
    "nonexist/../link_out",
    "nonexist/../out",
    "nonexist/../up/secret.txt",
    "nonexist/../up/Outside/secret.txt",
    "nonexist/../mid/leak.txt",
    "nonexist/x/../../dir_out/secret.txt",
    "a.txt/../link_out",
    // Links out, relative and absolute, to files and folders.
    "dir_out/secret.txt",
    "link_out",
    "abs_dir_out/leak.txt",
    "sub/../link_out",
    "dir_in/../../secret.txt",
    // Hidden components, however reached.
    ".env",
    ".git/config",
    "a/.hidden/x",
    "sub/../.env",
    "nonexist/../.env",
    "a/.hidden/../../a.txt",
    "to_hidden",
};

// Served from inside: links that stay inside, relative and absolute, and a ".." after a missing
// component that stays inside.
const std::pair<std::string, std::string> inside[] = {
    {"a.txt", "alpha"},
    {"in", "alpha"},
    {"sub/../a.txt", "alpha"},
    {"abs_in", "alpha"},
    {"nonexist/../a.txt", "alpha"},
    {"dir_in/b.txt", "bravo"},
    {"abs_dir_in/b.txt", "bravo"},
    {"dir_in/../in", "alpha"},
};

std::string label(const std::string& row) {
    return "row \"" + row + "\"";
}

TEST(PathEscape, HTTPRoad) {
    EscapeFolder folder;
    FileServerConfig config;
    config.root = folder.root();
    config.auth = [](const std::string& id, const std::string& token) {
        return id == "phone" && token == "t" ? AuthOutcome::ok : AuthOutcome::fail;
    };
    FileHTTPServer server(config);
    ASSERT_EQ(server.start(), std::nullopt);
    const auto get = [&](const std::string& path) {
        return roundTrip(server.localPort(), "GET /files/" + path +
                                                 " HTTP/1.1\r\nX-Tandrel-Client-Id: phone\r\n"
                                                 "Authorization: Bearer t\r\n\r\n");
    };

    // A server that served nothing would pass every row below.
    for (const auto& [path, body] : inside) {
        auto answer = get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_TRUE(answer->starts_with("HTTP/1.1 200 OK\r\n")) << path;
        EXPECT_TRUE(answer->ends_with("\r\n\r\n" + body)) << path;
    }
    for (const auto& row : rows) {
        const auto answer = get(row);
        ASSERT_TRUE(answer) << label(row) << " hung";
        EXPECT_EQ(answer->find(secretText), std::string::npos) << label(row);
        const auto response = parseResponse(*answer);
        ASSERT_TRUE(response) << label(row);
        EXPECT_EQ(response->statusLine, "HTTP/1.1 404 Not Found") << label(row);
        EXPECT_EQ(response->body, "Not Found") << label(row);
    }
}

std::string getRequest(const std::string& path) {
    return nlohmann::json{{"t", "usbGet"}, {"path", path}}.dump();
}

TEST(PathEscape, USBRoad) {
    EscapeFolder folder;
    std::vector usbInside(std::begin(inside), std::end(inside));
    usbInside.emplace_back("/a.txt", "alpha");
    for (const auto& [path, body] : usbInside) {
        USBSession session(folder.root());
        ASSERT_TRUE(session.tunnel().send(getRequest(path)));
        const auto ok = session.tunnel().receive();
        ASSERT_TRUE(ok) << path;
        EXPECT_EQ(nlohmann::json::parse(*ok)["length"], body.size()) << path;
        EXPECT_EQ(session.tunnel().receiveRaw(body.size()), body) << path;
    }
    // The tunnel carries JSON text, so a NUL travels as itself.
    std::vector<std::string> usbRows(std::begin(rows), std::end(rows));
    usbRows.emplace_back("a.txt\0", 6);
    usbRows.emplace_back("\0../secret.txt", 14);
    for (const auto& row : usbRows) {
        USBSession session(folder.root());
        ASSERT_TRUE(session.tunnel().send(getRequest(row)));
        const auto reply = session.tunnel().receive();
        ASSERT_TRUE(reply) << label(row) << " hung";
        EXPECT_EQ(reply->find(secretText), std::string::npos) << label(row);
        EXPECT_EQ(nlohmann::json::parse(*reply),
                  (nlohmann::json{{"t", "usbGetFail"}, {"reason", "Not found."}}))
            << label(row);
        // The session goes on after a refusal.
        ASSERT_TRUE(session.tunnel().send(R"({"t":"usbRev"})"));
        const auto rev = session.tunnel().receive();
        ASSERT_TRUE(rev) << label(row);
        EXPECT_EQ(nlohmann::json::parse(*rev)["t"], "usbRevOk") << label(row);
    }
}

} // namespace
