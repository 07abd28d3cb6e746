// Names stored in one Unicode spelling and asked for in another: both roads serve the file whose
// name is canonically equivalent, the exact name wins, and nothing hidden or outside comes out.
#include "http/FileHTTPServer.h"
#include "http/HTTPTestClient.h"
#include "support/EscapeFolder.h"
#include "usb/USBFileServer.h"
#include "usb/support/TestMuxd.h"
#include "usb/support/USBSession.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <thread>

using namespace tandrel;
using namespace tandrel::test;
namespace fs = std::filesystem;

namespace {

// "é" written both ways: composed (U+00E9) and decomposed (e, U+0301).
#define COMPOSED_E "\xC3\xA9"
#define DECOMPOSED_E "e\xCC\x81"

// The shared folder of EscapeFolder, with names in both spellings added.
class SpellingFolder : public EscapeFolder {
  public:
    SpellingFolder() {
        dir.write("Share/Caf" DECOMPOSED_E ".txt", "cafe-decomposed");
        dir.write("Share/Fotos/M" DECOMPOSED_E "xico/a.jpg", "mexico-a");
        dir.write("Share/Ni\xC3\xB1os/x.txt", "ninos-composed");
        // Two files whose names differ only in spelling: each is served by its own.
        dir.write("Share/Jos" DECOMPOSED_E ".txt", "jose-decomposed");
        dir.write("Share/Jos" COMPOSED_E ".txt", "jose-composed");
        // Two spellings of o with acute and dot below, neither of them the composed one: the
        // first in byte order is served.
        dir.write("Share/o\xCC\x81\xCC\xA3.txt", "first-in-byte-order");
        dir.write("Share/o\xCC\xA3\xCC\x81.txt", "second-in-byte-order");
        // Hidden entries and links out keep their rules whatever the spelling.
        dir.write("Share/.Caf" DECOMPOSED_E, secretText);
        dir.write("Share/.M" DECOMPOSED_E "xico/a.jpg", secretText);
        fs::create_directory_symlink("../Outside", root() / ("M" DECOMPOSED_E "xico-out"));
        fs::create_symlink("../secret.txt", root() / ("Caf" DECOMPOSED_E "-out"));
        // Links inside, named in one spelling and pointing at a name in the other.
        fs::create_symlink("Caf" DECOMPOSED_E ".txt", root() / ("Caf" DECOMPOSED_E "-link"));
        fs::create_symlink("Caf" COMPOSED_E ".txt", root() / "to-cafe");
    }
};

// Served: the path as a client spells it, and the file's contents.
const std::pair<std::string, std::string> served[] = {
    {"Caf" COMPOSED_E ".txt", "cafe-decomposed"},
    {"Caf" DECOMPOSED_E ".txt", "cafe-decomposed"},
    {"Fotos/M" COMPOSED_E "xico/a.jpg", "mexico-a"},
    {"Fotos/M" DECOMPOSED_E "xico/a.jpg", "mexico-a"},
    {"Nin\xCC\x83os/x.txt", "ninos-composed"},
    {"Jos" DECOMPOSED_E ".txt", "jose-decomposed"},
    {"Jos" COMPOSED_E ".txt", "jose-composed"},
    {"\xC3\xB3\xCC\xA3.txt", "first-in-byte-order"},
    {"o\xCC\xA3\xCC\x81.txt", "second-in-byte-order"},
    {"Caf" COMPOSED_E "-link", "cafe-decomposed"},
    {"to-cafe", "cafe-decomposed"},
    {"Fotos/M" COMPOSED_E "xico/../../Caf" COMPOSED_E ".txt", "cafe-decomposed"},
    {"missing/../Caf" COMPOSED_E ".txt", "cafe-decomposed"},
};

// Refused as missing files on both roads.
const std::string refused[] = {
    ".Caf" COMPOSED_E,
    ".M" COMPOSED_E "xico/a.jpg",
    "M" COMPOSED_E "xico-out/secret.txt",
    "Caf" COMPOSED_E "-out",
    "Fotos/M" COMPOSED_E "xico",
    "Fotos/M" COMPOSED_E "xico/../../../secret.txt",
    "Caf" COMPOSED_E ".txt/../../secret.txt",
    "Cafe.txt",
    "Caf\xC3\xA8.txt",
};

// Every byte outside printable ASCII, and the characters a URL reserves, percent-escaped.
std::string escaped(const std::string& path) {
    std::string out;
    for (const unsigned char c : path) {
        if (c > 0x20 && c < 0x7F && c != '%' && c != '?' && c != '#') {
            out += static_cast<char>(c);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        }
    }
    return out;
}

TEST(PathSpelling, HTTPRoad) {
    SpellingFolder folder;
    FileServerConfig config;
    config.root = folder.root();
    config.auth = [](const std::string&, const std::string&) { return AuthOutcome::ok; };
    FileHTTPServer server(config);
    ASSERT_EQ(server.start(), std::nullopt);
    const auto get = [&](const std::string& path) {
        return curl(
            {"--path-as-is", "-w", "\n%{http_code}",
             "http://127.0.0.1:" + std::to_string(server.localPort()) + "/files/" + escaped(path)});
    };
    for (const auto& [path, body] : served) {
        const auto got = get(path);
        EXPECT_EQ(got.status, 0) << escaped(path);
        EXPECT_EQ(got.output, body + "\n200") << escaped(path);
    }
    for (const auto& path : refused) {
        const auto got = get(path);
        EXPECT_EQ(got.status, 0) << escaped(path);
        EXPECT_EQ(got.output, "Not Found\n404") << escaped(path);
    }
}

TEST(PathSpelling, USBRoad) {
    SpellingFolder folder;
    const auto get = [](const std::string& path) {
        return nlohmann::json{{"t", "usbGet"}, {"path", path}}.dump();
    };
    for (const auto& [path, body] : served) {
        USBSession session(folder.root());
        ASSERT_TRUE(session.tunnel().send(get(path)));
        const auto ok = session.tunnel().receive();
        ASSERT_TRUE(ok) << escaped(path);
        EXPECT_EQ(nlohmann::json::parse(*ok)["length"], body.size()) << escaped(path);
        EXPECT_EQ(session.tunnel().receiveRaw(body.size()), body) << escaped(path);
    }
    for (const auto& path : refused) {
        USBSession session(folder.root());
        ASSERT_TRUE(session.tunnel().send(get(path)));
        const auto reply = session.tunnel().receive();
        ASSERT_TRUE(reply) << escaped(path);
        EXPECT_EQ(nlohmann::json::parse(*reply),
                  (nlohmann::json{{"t", "usbGetFail"}, {"reason", "Not found."}}))
            << escaped(path);
    }
}

} // namespace
