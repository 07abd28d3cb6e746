/*
 * Builds one oversized shared folder on disk and asks for its listing over the control channel and
 * over the USB tunnel. Both tests expect a refusal with the same reason text instead of a listing,
 * then send another request over the same connection to show that it still answers. The folder is
 * made on first use and shared by both tests, which only read it.
 */
#include "control/ControlTestSupport.h"
#include "folder/FolderListing.h"
#include "support/TempDir.h"
#include "usb/USBFileServer.h"
#include "usb/support/USBSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace tandrel::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::size_t fileCount = 19'000;

// A folder whose listing is larger than both roads' largest message: 13 folders of 250-character
// names deep, 19,000 files of 200-character names, so that each entry costs about 3.7 KB of JSON
// and the listing about 70 MB (the control channel's frames stop at 64 MiB, the USB tunnel's at
// 16 MiB). Made once for the program.
const fs::path& largeFolder() {
    static TempDir dir;
    static const fs::path root = [] {
        fs::path deep = dir / "Share";
        // The remainder keeps the suffix to one digit, so level 12 ends in "2" and each name stays
        // at 250 characters, within the usual 255-byte limit for one name.
        for (int level = 0; level < 13; ++level)
            deep /= std::string(249, 'd') + std::to_string(level % 10);
        fs::create_directories(deep);
        // Creating files relative to this descriptor spares the kernel from walking the 13 long
        // folders again for each one.
        const int folder = ::open(deep.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (std::size_t i = 0; i < fileCount; ++i) {
            const std::string name = std::to_string(i) + std::string(194, 'f');
            ::close(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        }
        ::close(folder);
        // The top is returned, not the deepest folder, so that the long folder names count in each
        // file's relative path.
        return dir / "Share";
    }();
    return root;
}

// The 19000 is written out here, so it must change together with fileCount.
const std::string reason = "The shared folder holds too many files to list (19000). Share a "
                           "smaller folder.";

TEST(LargeFolder, ControlChannelRefusesTheListingAndTheSessionGoesOn) {
    ServerFixture fixture({}, largeFolder());
    const std::string token = fixture.pairClient("phone");
    auto client = authenticated(fixture.port(), "phone", token);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(client->send(message(SyncMsgType::list)));
        const auto reply = client->receive();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->t, SyncMsgType::error);
        EXPECT_EQ(reply->reason, reason);
    }
}

TEST(LargeFolder, USBTunnelRefusesTheListingAndTheSessionGoesOn) {
    std::vector<std::size_t> refusals;
    USBSession session(largeFolder(), {std::chrono::seconds(60), std::chrono::seconds(60)},
                       [&](std::size_t files) { refusals.push_back(files); });
    DeviceTunnel& tunnel = session.tunnel();

    ASSERT_TRUE(tunnel.send(nlohmann::json{{"t", "usbList"}}.dump()));
    const auto refused = tunnel.receive();
    ASSERT_TRUE(refused);
    EXPECT_EQ(nlohmann::json::parse(*refused),
              (nlohmann::json{{"t", "usbError"}, {"reason", reason}}));
    ASSERT_TRUE(tunnel.send(nlohmann::json{{"t", "usbRev"}}.dump()));
    const auto revision = tunnel.receive();
    ASSERT_TRUE(revision);
    EXPECT_EQ(nlohmann::json::parse(*revision)["t"], "usbRevOk");
    // The callback's vector is read only after the session has ended.
    session.end();
    EXPECT_EQ(refusals.size(), 1u);
    // Formatting the reported count must give the same text, so the callback has to receive 19000.
    EXPECT_EQ(tooManyFilesReason(refusals.at(0)), reason);
}

} // namespace
} // namespace tandrel::test
