// The host's words: every code with sample parameters gives the English that the journal,
// tandrelctl and the panel have always shown.
#include "app/HostWords.h"
#include "app/RemoteHost.h"
#include "folder/FolderListing.h"
#include "pairing/PairingStore.h"

#include <gtest/gtest.h>

#include <set>

namespace tandrel {
namespace {

TEST(HostWords, EveryCodeGivesTheHostsEnglish) {
    const struct {
        Wording wording;
        std::string text;
    } rows[] = {
        {{"host.portOutOfRange", {{"port", "70000"}}},
         "The port 70000 in the settings cannot be used; choose a port from 1 to 65534."},
        {{"host.portTaken", {{"port", "28765"}}}, "Could not bind port 28765."},
        {{"host.portTakenByAccount", {{"port", "28765"}, {"account", "bob"}}},
         "Could not bind port 28765: it is used by another account (bob)."},
        {{"host.startFailed", {{"reason", "Address already in use"}}}, "Address already in use"},
        {{"host.daemonStopped", {}}, RemoteHost::lostText},
        {{"host.folderMissing", {{"path", "/home/ann/Tandrel"}}},
         "The shared folder /home/ann/Tandrel no longer exists."},
        {{"host.listingTooLarge", {{"count", "900000"}}},
         "The shared folder holds too many files to list (900000). Share a smaller folder."},
        {{"pairing.wrongCodes", {{"attempts", "2"}, {"limit", "5"}, {"left", "3"}}},
         "Wrong code attempts: 2/5 (3 left)"},
        {{"pairing.lockedOut", {{"seconds", "300"}}},
         "Pairing locked 300s after too many wrong codes"},
        {{"pairing.unsaved", {{"reason", "the disk is full"}}},
         "Revoked, but not yet saved: the disk is full"},
    };
    // Collects the codes the table covers, for the comparison with the host's own list after the
    // loop.
    std::set<std::string> tabled;
    for (const auto& row : rows) {
        EXPECT_EQ(englishText(row.wording), row.text) << row.wording.code;
        tabled.insert(row.wording.code);
    }
    // Equality works both ways: a code added to the host without a row fails, and so does a row
    // whose code the host no longer lists. Order and duplicates don't matter, as both sides are
    // sets.
    const auto known = knownHostCodes();
    EXPECT_EQ(tabled, std::set<std::string>(known.begin(), known.end()));
    // The same words as the pairing store's and the phone's.
    EXPECT_EQ(englishText({"pairing.lockedOut", {{"seconds", "12"}}}),
              PairingStore::describe({5, 12}));
    // The same sentence is also built by the folder listing, so rewording one place alone fails
    // here.
    EXPECT_EQ(englishText({"host.listingTooLarge", {{"count", "7"}}}), tooManyFilesReason(7));
    // An unknown code gives empty text rather than an error or the code itself.
    EXPECT_EQ(englishText({"host.nowhere", {}}), "");
}

// The choice rests on the failure's port and account: a port alone gives portTaken, a port with an
// account gives portTakenByAccount, and no port gives startFailed.
TEST(HostWords, APortThatCouldNotBeBoundIsTakenAnythingElseKeepsItsReason) {
    EXPECT_EQ(startFailureWording({"Could not bind port 28765.", 28765, {}}),
              (Wording{"host.portTaken", {{"port", "28765"}}}));
    // The description already names the port and the account, while the wording carries them as
    // separate parameters.
    const StartFailure held{"Could not bind port 28765: it is used by another account (bob).",
                            28765, "bob"};
    const auto byAccount = startFailureWording(held);
    EXPECT_EQ(byAccount,
              (Wording{"host.portTakenByAccount", {{"port", "28765"}, {"account", "bob"}}}));
    // Turning the failure into a wording and back into English loses nothing: port 28765 and
    // account bob give the original sentence again.
    EXPECT_EQ(englishText(byAccount), held.description);
    // Without a port the description itself becomes the reason parameter, so its text reaches the
    // reader unchanged.
    EXPECT_EQ(startFailureWording({"Could not create socket.", std::nullopt, {}}),
              (Wording{"host.startFailed", {{"reason", "Could not create socket."}}}));
}

} // namespace
} // namespace tandrel
