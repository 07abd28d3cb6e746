// The doctor's words: every code with sample parameters gives the English the journal, tandrelctl
// and the panel have always shown, and each check gives the code beside its text.
#include "doctor/CheckWords.h"
#include "doctor/SystemChecks.h"
#include "folder/FolderListing.h"

#include <gtest/gtest.h>

#include <set>

namespace tandrel {
namespace {

// One expectation: a code with its parameters, and the English it must give. An empty detail means
// the code has nothing to add to its summary.
struct Row {
    Wording wording;
    std::string summary;
    std::string detail;
};

// The shared ending of the four network rows that report a problem. It has to stand before the
// table, because objects at namespace scope in one source file are built in the order they are
// defined.
const std::string joinNetwork = "Connect to the Wi-Fi or the wired network the phone is on.";

// Each known code needs at least one row, or the comparison of sets in the first test fails.
// Parameters are strings throughout, including counts and lists: "wg0, tun1" is taken apart again
// and comes out as "wg0 (VPN), tun1 (VPN)". network.linkDown has two rows for its two grammatical
// forms: "the link of eth0 is down" for one interface, "the links of eth0, eth1 and wlan0 are
// down" for several, with the bridge explained in a sentence of its own.
const Row rows[] = {
    {{"check.pending", {{"check", "firewall"}}}, "firewall: not checked yet", ""},
    {{"dnsSd.notSharing", {}}, "DNS-SD: not advertised while not sharing", ""},
    {{"dnsSd.publishing", {{"name", "Tandrel"}}},
     "DNS-SD: publishing \"Tandrel\" through the Avahi daemon",
     ""},
    {{"dnsSd.published", {{"name", "Tandrel"}}}, "DNS-SD: published as \"Tandrel\"", ""},
    {{"dnsSd.renamed", {{"name", "Tandrel #2"}, {"requestedName", "Tandrel"}}},
     "DNS-SD: published as \"Tandrel #2\"",
     "Another computer on the network already uses the name \"Tandrel\", so phones list this one "
     "as \"Tandrel #2\"."},
    {{"dnsSd.notRunning", {}},
     "DNS-SD: the Avahi daemon is not running",
     "Phones find this computer through the Avahi daemon. Start it (install the avahi-daemon "
     "package first if it is missing); Tandrel publishes as soon as it runs."},
    {{"dnsSd.failed", {{"error", "Local name collision"}}},
     "DNS-SD: publishing failed: Local name collision",
     "The Avahi daemon refused to publish this computer; its log says more."},
    {{"firewall.zonesUnknown", {}},
     "Firewall: firewalld runs, but did not say which zones are active",
     ""},
    {{"firewall.open", {{"port", "28765"}, {"httpPort", "28766"}}},
     "Firewall: firewalld lets 28765/tcp and 28766/tcp through",
     ""},
    {{"firewall.zoneClosed", {{"port", "28765"}, {"httpPort", "28766"}, {"zones", "public, home"}}},
     "Firewall: firewalld blocks 28765/tcp and 28766/tcp (zone public, home)",
     "Phones can see this computer but cannot connect. Let Tandrel's ports through."},
    {{"firewall.ufwOn", {{"port", "40000"}, {"httpPort", "40001"}}},
     "Firewall: ufw is on; its rules are root's to read",
     "If phones cannot connect, let Tandrel's ports (40000/tcp and 40001/tcp) through."},
    {{"firewall.off", {}},
     "Firewall: neither firewalld nor ufw is on (other rules need root to read)",
     ""},
    {{"network.connected", {{"interface", "wlp2s0"}}},
     "Network: on the local network through wlp2s0",
     ""},
    {{"network.noAddress", {}},
     "Network: this computer has no address on the local network",
     "No network interface other than loopback has an IPv4 address or an IPv6 address other than "
     "link-local. " +
         joinNetwork},
    {{"network.unreachableOnly",
      {{"vpn", "wg0, tun1"}, {"bridges", "docker0"}, {"virtualLinks", "dummy0"}}},
     "Network: this computer has no address on the local network",
     "The only addresses are on wg0 (VPN), tun1 (VPN), docker0 (container or VM bridge), dummy0 "
     "(virtual link), which phones on the local network cannot reach. " +
         joinNetwork},
    {{"network.linkDown", {{"interfaces", "eth0"}}},
     "Network: this computer has no address on the local network",
     "An address is there, but the link of eth0 is down (a cable out or the Wi-Fi lost). " +
         joinNetwork},
    {{"network.linkDown", {{"interfaces", "eth0, eth1, wlan0"}, {"bridges", "docker0"}}},
     "Network: this computer has no address on the local network",
     "An address is there, but the links of eth0, eth1 and wlan0 are down (a cable out or the "
     "Wi-Fi lost). The other addresses are on docker0 (container or VM bridge), which phones on "
     "the local network cannot reach. " +
         joinNetwork},
    {{"port.free", {{"port", "28765"}, {"httpPort", "28766"}}},
     "Ports: no other account uses 28765 and 28766",
     ""},
    {{"port.taken",
      {{"port", "28765"},
       {"httpPort", "28766"},
       {"takenPort", "28766"},
       {"account", "bob"},
       {"freePort", "28767"}}},
     "Ports: 28766 is used by another account (bob)",
     "Each account on this computer shares on ports of its own: Tandrel cannot listen on 28765 "
     "and 28766 while another account holds one of them. Choose another pair; phones find the new "
     "port by themselves."},
    {{"folder.readable", {{"path", "/home/ann/Tandrel"}}},
     "Folder: /home/ann/Tandrel is readable",
     ""},
    {{"folder.unmounted", {{"path", "/media/ann/usb"}}},
     "Folder: the drive or share that held /media/ann/usb is no longer mounted",
     "Mount it again, then share the folder again."},
    {{"folder.missing", {{"path", "/home/ann/Tandrel"}}},
     "Folder: /home/ann/Tandrel does not exist",
     "Create it, or share another folder."},
    {{"folder.notAFolder", {{"path", "/home/ann/notes.txt"}}},
     "Folder: /home/ann/notes.txt is not a folder",
     "Share a folder instead."},
    {{"folder.unreadable", {{"path", "/srv/locked"}}},
     "Folder: /srv/locked cannot be read",
     "Tandrel needs to read the folder and open what is in it."},
    {{"watchLimit.within", {{"folders", "12"}, {"limit", "8192"}}},
     "Watch limit: 12 folders to watch, limit 8192",
     ""},
    {{"watchLimit.unknown", {{"folders", "12"}}},
     "Watch limit: 12 folders to watch, limit unknown",
     ""},
    {{"watchLimit.reached", {{"folders", "9000"}, {"limit", "8192"}}},
     "Watch limit: the folder needs 9000 inotify watches; the limit is 8192",
     "Changes in folders beyond the limit never reach the phones. Raise the limit (and set it in "
     "/etc/sysctl.d to keep it), then share the folder again."},
    {{"listing.none", {}}, "Listing: no listing refused", ""},
    {{"listing.tooLarge", {{"count", "900000"}}},
     "Listing refused: The shared folder holds too many files to list (900000). Share a smaller "
     "folder.",
     "A listing travels as one message; this folder's does not fit in one."},
    {{"cable.running", {}}, "USB cable: usbmuxd is running", ""},
    {{"cable.notRunning", {{"socket", "/var/run/usbmuxd"}}},
     "USB cable: usbmuxd is not running (/var/run/usbmuxd is missing)",
     "Devices on a cable are served only while usbmuxd runs; it usually starts when a device is "
     "plugged in. The local network does not need it."},
    {{"cable.notInstalled", {}},
     "USB cable: usbmuxd is not installed",
     "Devices on a cable are served only through usbmuxd. The local network does not need it."},
};

TEST(CheckWords, EveryCodeGivesTheDoctorsEnglish) {
    // A set, so a code with several rows, such as network.linkDown, counts once.
    std::set<std::string> tabled;
    for (const auto& row : rows) {
        // The code is added to the failure message because the compared texts alone may not tell
        // which row failed: the four network problems share one summary.
        EXPECT_EQ(englishSummary(row.wording), row.summary) << row.wording.code;
        EXPECT_EQ(englishDetail(row.wording), row.detail) << row.wording.code;
        tabled.insert(row.wording.code);
    }
    // Comparing whole sets works in both directions: a known code without a row fails, and so does
    // a row whose code is no longer listed. Whoever adds a code has to add its English here.
    const auto known = knownCheckCodes();
    EXPECT_EQ(tabled, std::set<std::string>(known.begin(), known.end()));
    // The listing's words are the ones the phone is sent.
    EXPECT_EQ(englishSummary({"listing.tooLarge", {{"count", "7"}}}),
              "Listing refused: " + tooManyFilesReason(7));
}

// Both functions answer with an empty string instead of throwing or echoing the code, so a caller
// can tell that there are no words for it.
TEST(CheckWords, AnUnknownCodeOrABadCountHasNoWords) {
    EXPECT_EQ(englishSummary({"cable.onTheMoon", {}}), "");
    EXPECT_EQ(englishDetail({"cable.onTheMoon", {}}), "");
    // The code is known here, but "many" cannot be read as a number, so the summary is dropped as
    // a whole and no half-filled sentence is shown.
    EXPECT_EQ(englishSummary({"listing.tooLarge", {{"count", "many"}}}), "");
}

// An address on `name`, a link that is up, with carrier or without.
InterfaceAddress addressOn(const std::string& name, bool carrier = true) {
    // Sets no more than the name and the two link flags. The tests below get "vpn" for wg0 and
    // "bridges" for docker0 from this, so the sorting into kinds rests on the name.
    InterfaceAddress address;
    address.interface = name;
    address.up = true;
    address.carrier = carrier;
    return address;
}

// Guards the link between a check and its words: the text a check returns must be the text its own
// code and parameters produce, so that the two cannot drift apart.
TEST(CheckWords, EachCheckCarriesTheCodeOfItsText) {
    // Both links are up with carrier, yet neither is one a phone on the local network can reach,
    // so having an address is not enough for the check to pass.
    const auto result = checkNetwork({addressOn("wg0"), addressOn("docker0")});
    EXPECT_EQ(result.wording,
              (Wording{"network.unreachableOnly", {{"vpn", "wg0"}, {"bridges", "docker0"}}}));
    // The English is derived again from the wording instead of being spelled out; the exact
    // sentences are the table's business.
    EXPECT_EQ(result.summary, englishSummary(result.wording));
    EXPECT_EQ(result.detail, englishDetail(result.wording));
    // A wired interface without carrier decides the code even though the VPN link is up. wg0 is
    // not lost: it stays as a parameter, so the detail can mention it.
    EXPECT_EQ(checkNetwork({addressOn("eth0", false), addressOn("wg0")}).wording,
              (Wording{"network.linkDown", {{"interfaces", "eth0"}, {"vpn", "wg0"}}}));
    // This looks at the machine the test runs on, where another account may hold a port. Either
    // outcome is accepted, as long as the code agrees with the level and the texts agree with the
    // code.
    const auto ports = checkPorts(28765);
    EXPECT_EQ(ports.wording.code, ports.level == CheckLevel::fine ? "port.free" : "port.taken");
    EXPECT_EQ(ports.summary, englishSummary(ports.wording));
    EXPECT_EQ(ports.detail, englishDetail(ports.wording));
}

} // namespace
} // namespace tandrel
