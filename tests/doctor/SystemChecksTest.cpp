// The checks of the system around Tandrel, each against real files, sockets and buses in a
// temporary folder: a private dbus-daemon with a small firewalld of our own on it or the real one
// in namespaces of its own, a network namespace with only loopback, a tmpfs unmounted from under
// the shared folder.
#include "doctor/SystemChecks.h"
#include "doctor/ConnectionDoctor.h"
#include "doctor/FirewallCheck.h"
#include "doctor/PrivateBus.h"
#include "doctor/SystemBus.h"
#include "support/InNamespaces.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace tandrel {
namespace {

using test::FakeFirewalld;
using test::inNamespaces;
using test::PrivateBus;
using test::RealFirewalld;
using test::TempDir;

// Builds the question the checks answer. standardPorts holds just for 28765, so question() sets it
// to true and question(40000) to false; the firewall tests below rely on that to get a fix by
// service or profile name in the first case and by port number in the second.
DoctorQuestion question(std::uint16_t port = 28765) {
    DoctorQuestion q;
    q.controlPort = port;
    q.standardPorts = port == 28765;
    return q;
}

// Puts level, summary and fix on one line for exact comparison and for failure messages. The
// separators stay when the fix is empty, so a fine result ends in " | " and the expected strings
// below end the same way. The detail is left out, and tests that need it add it themselves.
std::string describe(const CheckResult& r) {
    return std::string(rawValue(r.level)) + " | " + r.summary + " | " + r.fix;
}

// Drives checkNetwork with made-up address lists, so no case depends on the machine's own links.
// The rows come in near pairs that differ in one property, which shows which property decides the
// level.
TEST(NetworkCheck, NeedsAnAddressOnALinkWithCarrierOnTheLocalNetwork) {
    using A = InterfaceAddress;
    // An address on `name`, a link that is up with carrier, changed by `adjust`.
    const auto at = [](const std::string& name, const std::function<void(A&)>& adjust = {}) {
        A a;
        a.interface = name;
        a.up = true;
        // The adjustment comes last so that it can overrule what was set above, as the enp3s0 case
        // does when it turns up back to false. The test for an empty function is needed because
        // calling an empty std::function throws.
        if (adjust)
            adjust(a);
        return a;
    };
    // Each row gives the addresses, the level expected and a piece of text the result has to
    // contain. Rows such as vboxnet0 and wg0 set no kind, so their class has to come from the
    // name, while office with the kind wireguard has to be recognised by its kind.
    const struct {
        std::vector<A> addresses;
        CheckLevel level;
        std::string mentions;
    } cases[] = {
        {{at("lo", [](A& a) { a.loopback = true; }), at("wlp2s0")}, CheckLevel::fine, "wlp2s0"},
        {{at("lo", [](A& a) { a.loopback = true; })}, CheckLevel::problem, "No network interface"},
        {{}, CheckLevel::problem, "No network interface"},
        {{at("enp3s0", [](A& a) { a.up = false; })},
         CheckLevel::problem,
         "the link of enp3s0 is down"},
        {{at("eth0", [](A& a) { a.carrier = false; }),
          at("wlan0", [](A& a) { a.carrier = false; })},
         CheckLevel::problem,
         "the links of eth0 and wlan0 are down"},
        {{at("eth0", [](A& a) { a.carrier = false; }),
          at("docker0", [](A& a) { a.kind = "bridge"; })},
         CheckLevel::problem,
         "the link of eth0 is down (a cable out or the Wi-Fi lost). The other addresses are on "
         "docker0 (container or VM bridge)"},
        // The kernel's kind decides over the name.
        {{at("br0", [](A& a) { a.kind = "bridge"; })},
         CheckLevel::problem,
         "br0 (container or VM bridge)"},
        {{at("br0",
             [](A& a) {
                 // Same name and kind as the case before, which is a problem. The flag
                 // bridgesRealLink alone turns the bridge into a way onto the local network.
                 a.kind = "bridge";
                 a.bridgesRealLink = true;
             })},
         CheckLevel::fine,
         "through br0"},
        {{at("veth-lan", [](A& a) { a.kind = "veth"; })}, CheckLevel::fine, "veth-lan"},
        {{at("office", [](A& a) { a.kind = "wireguard"; })}, CheckLevel::problem, "office (VPN)"},
        {{at("flannel.1", [](A& a) { a.kind = "vxlan"; })},
         CheckLevel::problem,
         "flannel.1 (container or VM bridge)"},
        {{at("dummy0", [](A& a) { a.kind = "dummy"; })},
         CheckLevel::problem,
         "dummy0 (virtual link)"},
        {{at("vboxnet0")}, CheckLevel::problem, "vboxnet0 (container or VM bridge)"},
        // IPv6 counts as IPv4 does, link-local aside.
        {{at("eth0", [](A& a) { a.ipv6 = true; })}, CheckLevel::fine, "through eth0"},
        {{at("eth0",
             [](A& a) {
                 // The row before has ipv6 alone and is fine, so linkLocal makes the difference
                 // here. Such an address counts as no address: the text is the one for a machine
                 // without addresses and does not list eth0 as an unsuitable link.
                 a.ipv6 = true;
                 a.linkLocal = true;
             })},
         CheckLevel::problem,
         "No network interface other than loopback has an IPv4 address or an IPv6 address other "
         "than link-local."},
        {{at("lo", [](A& a) { a.loopback = true; }), at("wg0")}, CheckLevel::problem, "wg0 (VPN)"},
        {{at("vpn-office", [](A& a) { a.pointToPoint = true; })},
         CheckLevel::problem,
         "vpn-office (VPN)"},
        {{at("docker0"), at("virbr0")},
         CheckLevel::problem,
         "docker0 (container or VM bridge), virbr0 (container or VM bridge)"},
        {{at("tun0", [](A& a) { a.pointToPoint = true; }), at("eth0")}, CheckLevel::fine, "eth0"},
    };
    for (const auto& c : cases) {
        const auto result = checkNetwork(c.addresses);
        EXPECT_EQ(result.id, CheckId::network);
        EXPECT_EQ(result.level, c.level) << describe(result);
        // Summary and detail are searched together because the name of the link moves between
        // them: a fine result has it in the summary, as in "through br0", while a problem explains
        // the links in the detail.
        EXPECT_NE((result.summary + result.detail).find(c.mentions), std::string::npos)
            << describe(result) << " " << result.detail;
    }
}

// The detail says what to do on any desktop; the fix names nmcli only where NetworkManager runs.
TEST(NetworkCheck, TheFixNamesNmcliOnlyWhereNetworkManagerRuns) {
    InterfaceAddress loopback;
    loopback.interface = "lo";
    loopback.up = true;
    loopback.loopback = true;
    // A list with loopback alone gives a problem on every machine, so both calls below reach the
    // branch that offers a fix. They differ just in the second argument, which says whether
    // NetworkManager runs.
    const std::vector<InterfaceAddress> loopbackOnly{loopback};
    const auto anywhere = checkNetwork(loopbackOnly, false);
    EXPECT_EQ(anywhere.fix, "");
    EXPECT_NE(anywhere.detail.find("Connect to the Wi-Fi or the wired network the phone is on."),
              std::string::npos);
    EXPECT_EQ(checkNetwork(loopbackOnly, true).fix, "nmcli --ask device wifi connect NETWORK");

    TempDir dir;
    PrivateBus bus;
    ASSERT_TRUE(bus.running());
    // The folder exists before the first question is put. The false that follows can then come
    // from nothing but the bus, where no one owns the name yet.
    const auto runDir = dir / "NetworkManager";
    std::filesystem::create_directories(runDir);
    // The bus answers: its word counts, whatever folder is left in /run.
    EXPECT_FALSE(networkManagerRuns(bus.address(), runDir));
    // The bus ties a name to the connection that asked for it and drops it when that connection
    // closes. This one has to stay open until networkManagerRuns has been asked again.
    Bus owner = openBus(bus.address());
    ASSERT_TRUE(owner);
    // sd-bus reports failure as a negative errno value, so zero and above count as success.
    ASSERT_GE(sd_bus_request_name(owner.get(), "org.freedesktop.NetworkManager", 0), 0);
    EXPECT_TRUE(networkManagerRuns(bus.address(), runDir));
    // No bus to ask: the runtime folder tells.
    const std::string noBus = "unix:path=" + (dir / "none").string();
    // Nothing listens at the noBus path, so the connection fails and the folder decides: runDir
    // exists and gives true, the missing folder gives false.
    EXPECT_TRUE(networkManagerRuns(noBus, runDir));
    EXPECT_FALSE(networkManagerRuns(noBus, dir / "missing"));
}

TEST(NetworkCheck, ANamespaceWithOnlyLoopbackHasNoLocalNetwork) {
    // A new network namespace starts with a loopback device that is down and nothing else,
    // whatever the machine is connected to. The body returns its finding as a string and the
    // comparison is made outside; an empty optional means the namespace could not be made, and the
    // test is skipped.
    const auto seen = inNamespaces(CLONE_NEWNET, [] {
        const auto result = checkNetwork(interfaceAddresses());
        return std::string(rawValue(result.level)) + " " + result.summary;
    });
    if (!seen)
        GTEST_SKIP() << "this machine does not let the test make a network namespace";
    EXPECT_EQ(*seen, "problem Network: this computer has no address on the local network");
}

// The network check in a network namespace of the test's own after `commands`: level, summary
// and detail.
std::optional<std::string> networkCheckAfter(const std::string& commands) {
    // There are three outcomes for a caller to tell apart: an empty optional when there is no
    // namespace, "no link" when the commands failed, and otherwise the text of the check. The
    // first two say nothing about the check itself and lead to a skip.
    return inNamespaces(CLONE_NEWNET, [&] {
        // The commands are joined with &&, so the first that fails gives the whole line a nonzero
        // status and the check does not run on a half-built link.
        if (std::system(commands.c_str()) != 0)
            return std::string("no link");
        const auto result = checkNetwork(interfaceAddresses());
        return std::string(rawValue(result.level)) + " | " + result.summary + " | " + result.detail;
    });
}

TEST(NetworkCheck, TheKernelsLinksCarrierKindAndIPv6) {
    // One end of a veth pair has carrier only while the other end is up too. This prefix raises
    // lan0 alone, so a case chooses between a dead and a live link by leaving out or adding "ip
    // link set lan1 up".
    const std::string veth = "ip link add lan0 type veth peer name lan1 && ip link set lan0 up && ";
    // The first two rows differ in the state of lan1 alone and go from problem to fine. In the
    // IPv6 row nodad skips duplicate address detection, so that the address is usable at once and
    // not still tentative when the check reads it. The last row gives a bridge the name lan0, so
    // the kernel's kind has to tell it from the veth of the same name.
    const struct {
        std::string commands;
        std::string seen;
    } cases[] = {
        {veth + "ip addr add 10.9.0.1/24 dev lan0",
         "problem | Network: this computer has no address on the local network | An address is "
         "there, but the link of lan0 is down (a cable out or the Wi-Fi lost). Connect to the "
         "Wi-Fi or the wired network the phone is on."},
        {veth + "ip addr add 10.9.0.1/24 dev lan0 && ip link set lan1 up",
         "fine | Network: on the local network through lan0 | "},
        {veth + "ip -6 addr add fd00:213::1/64 dev lan0 nodad && ip link set lan1 up",
         "fine | Network: on the local network through lan0 | "},
        {veth + "ip link set lan1 up",
         "problem | Network: this computer has no address on the local network | No network "
         "interface other than loopback has an IPv4 address or an IPv6 address other than "
         "link-local. Connect to the Wi-Fi or the wired network the phone is on."},
        {"ip link add lan0 type bridge && ip link set lan0 up && ip addr add 10.9.0.1/24 dev lan0",
         "problem | Network: this computer has no address on the local network | The only "
         "addresses are on lan0 (container or VM bridge), which phones on the local network "
         "cannot reach. Connect to the Wi-Fi or the wired network the phone is on."},
    };
    for (const auto& c : cases) {
        const auto seen = networkCheckAfter(c.commands);
        // The first case that cannot be set up skips the rest of the test as well, since the cases
        // need the same tools and rights.
        if (!seen || *seen == "no link")
            GTEST_SKIP() << "this machine does not let the test make a network namespace with "
                            "these links: "
                         << c.commands;
        // Level, summary and detail are compared whole, so a change of wording in checkNetwork has
        // to be made here too.
        EXPECT_EQ(*seen, c.seen) << c.commands;
    }
}

TEST(FolderCheck, NamesAMissingAFileAndAnUnreadableFolder) {
    TempDir dir;
    std::filesystem::create_directory(dir / "shared");
    dir.write("file.txt", "x");
    std::filesystem::create_directory(dir / "locked");
    // Without read and search permission not even the owner can list the folder. The superuser is
    // not held back by this, which is why the loop leaves the case out for that user.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::none);
    const struct {
        std::string name;
        CheckLevel level;
        std::string summaryEnd;
        std::string fixStart;
    } cases[] = {
        {"shared", CheckLevel::fine, " is readable", ""},
        {"missing", CheckLevel::problem, " does not exist", "mkdir -p '"},
        {"file.txt", CheckLevel::problem, " is not a folder", "tandrelctl share"},
        {"locked", CheckLevel::problem, " cannot be read", "chmod u+rx '"},
    };
    for (const auto& c : cases) {
        // The superuser reads every folder.
        if (c.name == "locked" && ::geteuid() == 0)
            continue;
        // A new, empty sighting for each folder keeps one case from affecting the next. With
        // nothing remembered, a folder that is absent is reported as "does not exist" and not as a
        // drive that was unmounted.
        std::optional<FolderSighting> seen;
        const auto result = checkFolder(dir / c.name, seen);
        EXPECT_EQ(result.level, c.level) << describe(result);
        EXPECT_EQ(result.summary, "Folder: " + (dir / c.name).string() + c.summaryEnd);
        EXPECT_TRUE(result.fix.starts_with(c.fixStart)) << result.fix;
    }
    // Gives the owner access again, because a recursive delete has to open each folder and would
    // fail on this one. It runs for the superuser too, where the case was skipped but the
    // permissions were still taken away.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

TEST(FolderCheck, AFolderWhoseDriveIsUnmountedIsNamedSo) {
    TempDir dir;
    const auto mountPoint = dir / "drive";
    std::filesystem::create_directory(mountPoint);
    const auto folder = mountPoint / "Photos";
    const auto seen = inNamespaces(CLONE_NEWNS, [&] {
        // Making the mounts private has to come first: where the root mount is shared, as it is on
        // many systems, the tmpfs would otherwise spread from the new namespace to the machine's
        // own.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, nullptr) != 0)
            return std::string("cannot mount");
        // The folder is created after the mount and so lives on the tmpfs. Unmounting takes it
        // away and leaves the empty mount point.
        std::filesystem::create_directory(folder);
        // One sighting goes through all three checks. The first call fills it while the drive is
        // mounted, and the later calls need that memory to say that the drive is gone; with an
        // empty sighting the second would report a folder that does not exist.
        std::optional<FolderSighting> sighting;
        std::string out = describe(checkFolder(folder, sighting)) + "\n";
        ::umount(mountPoint.c_str());
        out += describe(checkFolder(folder, sighting)) + "\n";
        // An empty folder made at the same path, on the outer file system, is not the drive.
        std::filesystem::create_directory(folder);
        // A folder can be read at this path again, so its mere presence must not bring the result
        // back to fine. The sighting also has to survive the failed check before this one.
        out += describe(checkFolder(folder, sighting));
        return out;
    });
    if (!seen || *seen == "cannot mount")
        GTEST_SKIP() << "this machine does not let the test mount a tmpfs of its own";
    const std::string gone = "problem | Folder: the drive or share that held " + folder.string() +
                             " is no longer mounted | tandrelctl share '" + folder.string() + "'";
    // Three lines are expected: fine while mounted, then the same text twice, once with the path
    // absent and once with the other folder in its place.
    EXPECT_EQ(*seen,
              "fine | Folder: " + folder.string() + " is readable | \n" + gone + "\n" + gone);
}

TEST(WatchLimitCheck, CountsTheFoldersToWatchAgainstTheLimit) {
    TempDir dir;
    // Ten rounds make a0 to a9 with a folder b in each, which gives 20 folders below shared. The
    // file written afterwards checks that files add nothing to the count.
    for (int i = 0; i < 10; ++i)
        std::filesystem::create_directories(dir / ("shared/a" + std::to_string(i) + "/b"));
    dir.write("shared/a0/file.txt", "x");
    // The folder, its 20 folders and its parent.
    const struct {
        // The text has a line break at its end, as the kernel's own file has, so reading the
        // number must cope with it. The rows go around the boundary: a need of 22 fits a limit of
        // 22 and not one of 21. With reached set, the result is a problem even at 8192, since
        // other programs use up the same limit for the user.
        std::string limit;
        bool reached;
        CheckLevel level;
        std::string summary;
    } cases[] = {
        {"8192\n", false, CheckLevel::fine, "Watch limit: 22 folders to watch, limit 8192"},
        {"22\n", false, CheckLevel::fine, "Watch limit: 22 folders to watch, limit 22"},
        {"21\n", false, CheckLevel::problem,
         "Watch limit: the folder needs 22 inotify watches; the limit is 21"},
        {"8192\n", true, CheckLevel::problem,
         "Watch limit: the folder needs 22 inotify watches; the limit is 8192"},
    };
    for (const auto& c : cases) {
        // The same file is written again for each case, and write hands back its path, which
        // stands in for the kernel's file under /proc.
        const auto limitFile = dir.write("max_user_watches", c.limit);
        const auto result = checkWatchLimit(dir / "shared", c.reached, limitFile);
        EXPECT_EQ(result.level, c.level) << describe(result);
        EXPECT_EQ(result.summary, c.summary);
        if (c.level == CheckLevel::problem) {
            EXPECT_EQ(result.fix, "sudo sysctl -w fs.inotify.max_user_watches=524288");
        }
    }
}

TEST(CableCheck, UsbmuxdsSocketMissingIsAQuietNoteThatTellsNotRunningFromNotInstalled) {
    TempDir dir;
    const auto path = dir / "usbmuxd";
    const auto program = dir / "sbin/usbmuxd";
    // Neither the socket nor the program exists yet, which reads as not installed. An empty file
    // at the program's path is enough afterwards to turn that into not running, so the check goes
    // by the file being there and does not start it.
    EXPECT_EQ(describe(checkCable(path, program)),
              "note | USB cable: usbmuxd is not installed | sudo apt install usbmuxd");
    dir.write("sbin/usbmuxd", "");
    const auto stopped = checkCable(path, program);
    EXPECT_EQ(describe(stopped), "note | USB cable: usbmuxd is not running (" + path.string() +
                                     " is missing) | sudo systemctl start usbmuxd");
    // The wording holds the same finding as a code with named values. It is compared apart from
    // the summary, so the two have to be kept in step.
    EXPECT_EQ(stopped.wording, (Wording{"cable.notRunning", {{"socket", path.string()}}}));

    // Calling bind is what creates the socket file at the path. There is no listen, so a
    // connection would be refused, and the check still reports that usbmuxd is running: the
    // presence of the socket is what it goes by.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A Unix socket path has to fit into sun_path, 108 bytes on Linux including the final zero.
    // The size passed to snprintf keeps the write inside that array and the text terminated.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(describe(checkCable(path, program)), "fine | USB cable: usbmuxd is running | ");
    ::close(fd);
}

TEST(FirewallCheck, UfwOnIsANoteWithTheCommandAndNeverAGuess) {
    TempDir dir;
    PrivateBus bus; // no firewalld on it
    ASSERT_TRUE(bus.running());
    const auto conf = dir / "ufw/ufw.conf";
    // The Tandrel profile is named in the fix just when it is installed and the port is the
    // standard one. Without the profile, or with port 40000, the fix lists the port and the next
    // one, as in 40000:40001/tcp. The level is a note and not a problem while ufw is on.
    const struct {
        std::string conf;
        bool profile;
        std::uint16_t port;
        CheckLevel level;
        std::string fix;
    } cases[] = {
        {"ENABLED=no\n", true, 28765, CheckLevel::fine, ""},
        {"# comment\nENABLED=yes\n", true, 28765, CheckLevel::note, "sudo ufw allow Tandrel"},
        {"ENABLED=yes\n", false, 28765, CheckLevel::note, "sudo ufw allow 28765:28766/tcp"},
        {"ENABLED=yes\n", true, 40000, CheckLevel::note, "sudo ufw allow 40000:40001/tcp"},
    };
    for (const auto& c : cases) {
        dir.write("ufw/ufw.conf", c.conf);
        // The temporary folder lasts through all cases, so a profile written for an earlier one
        // would still be there in the third, which needs it absent. Removing a folder that does
        // not exist is no error.
        std::filesystem::remove_all(dir / "ufw/applications.d");
        if (c.profile)
            dir.write("ufw/applications.d/tandrel", "[Tandrel]\n");
        const auto result = checkFirewall(bus.address(), conf, question(c.port));
        EXPECT_EQ(result.level, c.level) << describe(result);
        EXPECT_EQ(result.fix, c.fix);
    }
    // No bus at all and no ufw: nothing readable says anything is in the way.
    EXPECT_EQ(checkFirewall("unix:path=" + (dir / "none").string(), dir / "none", question()).level,
              CheckLevel::fine);
}

TEST(FirewallCheck, FirewalldZonesWithAndWithoutTheServiceOrThePorts) {
    PrivateBus bus;
    ASSERT_TRUE(bus.running());
    using Zone = FakeFirewalld::Zone;
    const std::string reload = "sudo firewall-cmd --reload";
    // A zone lists its services, its ports and whether it is active, which is true unless given.
    // Two single ports count as much as the range 28765-28766, but 28766 over UDP does not stand
    // in for TCP. With two active zones, one closed zone is enough for a problem, and the fix
    // names that zone: work and not public.
    const struct {
        std::map<std::string, Zone> zones;
        std::uint16_t port;
        CheckLevel level;
        std::string fix;
    } cases[] = {
        {{{"public", {{"ssh", "tandrel"}, {}}}}, 28765, CheckLevel::fine, ""},
        {{{"home", {{}, {{"28765-28766", "tcp"}}}}}, 28765, CheckLevel::fine, ""},
        {{{"home", {{}, {{"28765", "tcp"}, {"28766", "tcp"}}}}}, 28765, CheckLevel::fine, ""},
        {{{"public", {{"ssh"}, {}}}},
         28765,
         CheckLevel::problem,
         "sudo firewall-cmd --permanent --zone=public --add-service=tandrel && " + reload},
        {{{"public", {{}, {{"28765", "tcp"}, {"28766", "udp"}}}}},
         28765,
         CheckLevel::problem,
         "sudo firewall-cmd --permanent --zone=public --add-service=tandrel && " + reload},
        // The service file names the default ports: another port is opened by number.
        {{{"public", {{"tandrel"}, {}}}},
         40000,
         CheckLevel::problem,
         "sudo firewall-cmd --permanent --zone=public --add-port=40000-40001/tcp && " + reload},
        {{{"public", {{"tandrel"}, {}}}, {"work", {{}, {}}}},
         28765,
         CheckLevel::problem,
         "sudo firewall-cmd --permanent --zone=work --add-service=tandrel && " + reload},
        // No zone bound to an interface: the default zone is the one in force.
        {{{"public", {{}, {}, false}}},
         28765,
         CheckLevel::problem,
         "sudo firewall-cmd --permanent --zone=public --add-service=tandrel && " + reload},
    };
    for (const auto& c : cases) {
        // Made anew inside the loop, so that its destructor ends the service and gives up
        // firewalld's name before the next case asks for it on the same bus.
        FakeFirewalld firewalld;
        // The zones are set before serve, because from then on another thread answers from them.
        // The ufw path given to the check below does not exist, so ufw has no part in the result.
        firewalld.zones = c.zones;
        ASSERT_TRUE(firewalld.serve(bus.address()));
        const auto result = checkFirewall(bus.address(), "/nonexistent/ufw.conf", question(c.port));
        EXPECT_EQ(result.level, c.level) << describe(result);
        EXPECT_EQ(result.fix, c.fix);
    }
    // Without the service file installed, the fix names the ports.
    FakeFirewalld firewalld;
    firewalld.zones = {{"public", {{}, {}}}};
    // The default list contains tandrel, and this one does not. The port is still the standard
    // one, so the switch from --add-service to --add-port comes from the missing service alone.
    firewalld.knownServices = {"ssh"};
    ASSERT_TRUE(firewalld.serve(bus.address()));
    EXPECT_EQ(checkFirewall(bus.address(), "/nonexistent/ufw.conf", question()).fix,
              "sudo firewall-cmd --permanent --zone=public --add-port=28765-28766/tcp && " +
                  reload);
}

TEST(FirewallCheck, ARealFirewalldWithAndWithoutTheServiceOrThePorts) {
    if (!RealFirewalld::installed())
        GTEST_SKIP() << "firewalld is not installed (scripts/install-deps --test installs it)";
    // firewalld's scratch files go under /run, which the test covers with a tmpfs of its own.
    if (std::filesystem::temp_directory_path().string().starts_with("/run"))
        GTEST_SKIP() << "the temporary folder lies under /run, which the test hides from firewalld";
    // Builds the fix a case expects. With "public" and "--add-port=28765-28766/tcp" it gives "sudo
    // firewall-cmd --permanent --zone=public --add-port=28765-28766/tcp && sudo firewall-cmd
    // --reload". The reload belongs to it because a permanent change has no effect on the running
    // rules before one.
    const auto add = [](const std::string& zone, const std::string& rule) {
        return "sudo firewall-cmd --permanent --zone=" + zone + " " + rule +
               " && sudo firewall-cmd --reload";
    };
    const std::string service = "--add-service=tandrel";
    // The result ends in " && ", so another command has to follow it. Two calls can be joined with
    // + to bind two interfaces in one shell line.
    const auto bind = [](const std::string& zone, const std::string& interface) {
        return "firewall-cmd --permanent --zone=" + zone + " --add-interface=" + interface + " && ";
    };
    // The commands bring firewalld from its shipped state into the state under test. Those without
    // --permanent take effect at once; those with it need the --reload at the end of the line. As
    // a reload also drops runtime changes, the rows that mix both kinds reload first and open the
    // service or ports afterwards.
    const struct {
        const char* name;
        bool serviceFile; // the project's tandrel.xml where firewalld reads services
        std::string commands;
        std::uint16_t port;
        CheckLevel level;
        std::string fix;
    } cases[] = {
        {"as shipped", true, "", 28765, CheckLevel::problem, add("public", service)},
        {"the service, runtime", true, "firewall-cmd --zone=public --add-service=tandrel", 28765,
         CheckLevel::fine, ""},
        {"the service, permanent", true,
         "firewall-cmd --permanent --zone=public --add-service=tandrel && firewall-cmd --reload",
         28765, CheckLevel::fine, ""},
        {"both ports", true, "firewall-cmd --zone=public --add-port=28765/tcp --add-port=28766/tcp",
         28765, CheckLevel::fine, ""},
        {"the port range", true, "firewall-cmd --zone=public --add-port=28765-28766/tcp", 28765,
         CheckLevel::fine, ""},
        {"one port", true, "firewall-cmd --zone=public --add-port=28765/tcp", 28765,
         CheckLevel::problem, add("public", service)},
        {"the second port over UDP", true,
         "firewall-cmd --zone=public --add-port=28765/tcp --add-port=28766/udp", 28765,
         CheckLevel::problem, add("public", service)},
        {"no service file", false, "", 28765, CheckLevel::problem,
         add("public", "--add-port=28765-28766/tcp")},
        {"other ports", true, "", 40000, CheckLevel::problem,
         add("public", "--add-port=40000-40001/tcp")},
        {"other ports, the service", true, "firewall-cmd --zone=public --add-service=tandrel",
         40000, CheckLevel::problem, add("public", "--add-port=40000-40001/tcp")},
        {"other ports, opened", true, "firewall-cmd --zone=public --add-port=40000-40001/tcp",
         40000, CheckLevel::fine, ""},
        // Interfaces are bound as NetworkManager or the permanent configuration binds them, so
        // that the reload in the fix keeps them.
        {"interfaces in two zones, one open", true,
         bind("public", "tdr0") + bind("work", "tdr1") +
             "firewall-cmd --permanent --zone=public --add-service=tandrel && firewall-cmd "
             "--reload",
         28765, CheckLevel::problem, add("work", service)},
        {"interfaces in two zones, both open", true,
         bind("public", "tdr0") + bind("work", "tdr1") +
             "firewall-cmd --reload && firewall-cmd --zone=public --add-service=tandrel && "
             "firewall-cmd --zone=work --add-port=28765-28766/tcp",
         28765, CheckLevel::fine, ""},
        {"an interface outside the default zone", true,
         bind("home", "tdr0") +
             "firewall-cmd --reload && firewall-cmd --zone=public --add-service=tandrel",
         28765, CheckLevel::problem, add("home", service)},
    };
    // Each case prints its level and fix and, for a problem, the level once the fix has been run
    // as a user would paste it.
    const auto seen = inNamespaces(CLONE_NEWNET | CLONE_NEWNS, [&]() -> std::string {
        // The mounts are made private before the tmpfs goes over /run, so that the cover stays
        // inside this namespace. Both have to be in place before the bus and firewalld start.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/run", "tmpfs", 0, nullptr) != 0)
            return "skip: this machine does not let the test mount a tmpfs over /run";
        // Declared before firewalld and so destroyed after it, which keeps the bus up while
        // firewalld is being shut down.
        PrivateBus bus;
        if (!bus.running())
            return "dbus-daemon did not start";
        RealFirewalld firewalld(bus.address(), TANDREL_FIREWALLD_SERVICE);
        // A firewalld that gave up with a reason leads to a skip, as the machine may not support
        // it. One that hung returns its text without the "skip: " prefix, so the comparison
        // outside fails and shows the text.
        if (!firewalld.failure().empty())
            return (firewalld.hung() ? "" : "skip: ") +
                   ("firewalld does not run here: " + firewalld.failure());
        std::string out;
        for (const auto& c : cases) {
            // Every case starts from the shipped zones, so no rule of an earlier case can open a
            // port for a later one. A case without commands runs the shell's true, which succeeds
            // and changes nothing.
            if (!firewalld.reset(c.serviceFile) ||
                !firewalld.run(c.commands.empty() ? "true" : c.commands)) {
                // A failed setup still writes exactly one line. The loop outside pairs lines with
                // cases by position, and a missing line would shift all that follow.
                out += "could not set the case up\n";
                continue;
            }
            const auto result =
                checkFirewall(bus.address(), "/nonexistent/ufw.conf", question(c.port));
            out += std::string(rawValue(result.level)) + " | " + result.fix;
            if (result.level == CheckLevel::problem) {
                std::string fix = result.fix;
                // Removes each "sudo " in turn, five characters, until none is left: "sudo
                // firewall-cmd A && sudo firewall-cmd B" becomes "firewall-cmd A && firewall-cmd
                // B". The commands then run with the rights the test has in its namespaces.
                for (std::size_t at; (at = fix.find("sudo ")) != std::string::npos;)
                    fix.erase(at, 5);
                const bool ran = firewalld.run(fix);
                // Asking the check a second time shows that the advice works and not just that its
                // text is as expected. A fix whose command fails is told apart from one that runs
                // and leaves the problem.
                out += std::string(" | fixed: ") +
                       (ran ? rawValue(checkFirewall(bus.address(), "/nonexistent/ufw.conf",
                                                     question(c.port))
                                           .level)
                            : "the fix failed");
            }
            out += "\n";
        }
        return out;
    });
    if (!seen)
        GTEST_SKIP() << "this machine does not let the test make namespaces of its own";
    // The prefix "skip: " is six characters long, and what follows it is the reason to show.
    if (seen->starts_with("skip: "))
        GTEST_SKIP() << seen->substr(6);
    std::istringstream lines(*seen);
    for (const auto& c : cases) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << *seen;
        // A problem has to end in " | fixed: fine". A fine case has an empty fix and no second
        // check, so its whole line is "fine | ".
        const std::string fixed = c.level == CheckLevel::problem ? " | fixed: fine" : "";
        EXPECT_EQ(line, std::string(rawValue(c.level)) + " | " + c.fix + fixed) << c.name;
    }
}

TEST(ConnectionDoctor, ReportsEveryCheckForTheQuestionAndStopsItsThread) {
    TempDir dir;
    PrivateBus bus;
    ASSERT_TRUE(bus.running());
    // The callback runs on the doctor's thread while the test waits on its own, so reports is used
    // under this lock for as long as the doctor runs.
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<DoctorReport> reports;
    DoctorConfig config;
    config.onReport = [&](DoctorReport report) {
        std::lock_guard guard(lock);
        reports.push_back(std::move(report));
        arrived.notify_all();
    };
    config.systemBus = bus.address();
    config.ufwConfig = dir / "ufw.conf";
    config.usbmuxdSocket = dir / "usbmuxd";
    // Neither this path nor the socket's is ever created, which is why the cable result further
    // down is the note with the code cable.notInstalled whatever the machine has installed.
    config.usbmuxdProgram = dir / "no-usbmuxd";
    config.watchLimitFile = dir.write("max_user_watches", "8192\n");
    // Declared after the lock, the condition and the reports, which the callback holds by
    // reference. It is therefore destroyed before them.
    ConnectionDoctor doctor(config);
    doctor.start();
    DoctorQuestion q = question();
    q.folder = dir / "missing";
    q.ticket = 7;
    doctor.check(q);
    {
        std::unique_lock guard(lock);
        // The predicate covers a report that came before the wait began, which would otherwise be
        // a lost notification, as well as a wake-up without a report.
        arrived.wait(guard, [&] { return !reports.empty(); });
    }
    // No callback comes after stop has returned, so the lines below read reports without the lock.
    doctor.stop();
    // A change of the machine's network meanwhile may have added a report of the same question.
    const std::size_t reported = reports.size();
    ASSERT_GE(reported, 1u);
    EXPECT_EQ(reports[0].ticket, 7u);
    std::vector<CheckId> ids;
    for (const auto& r : reports[0].results)
        ids.push_back(r.id);
    // The order of the results is part of what is tested. The indexes 3 for the folder and 5 for
    // the cable below, and 1 for the network in the next tests, depend on it.
    EXPECT_EQ(ids, (std::vector<CheckId>{CheckId::firewall, CheckId::network, CheckId::port,
                                         CheckId::folder, CheckId::watchLimit, CheckId::cable}));
    EXPECT_EQ(reports[0].results[3].summary,
              "Folder: " + (dir / "missing").string() + " does not exist");
    EXPECT_EQ(reports[0].results[3].wording,
              (Wording{"folder.missing", {{"path", (dir / "missing").string()}}}));
    EXPECT_EQ(reports[0].results[5].level, CheckLevel::note);
    EXPECT_EQ(reports[0].results[5].wording.code, "cable.notInstalled");

    // Stopped: nothing of the doctor's runs, and a question asks nothing.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::ifstream(task.path() / "comm") >> name;
        EXPECT_NE(name, "tdr-doctor");
    }
    // After a stop, a question and a second stop both have to be harmless, and the number of
    // reports must stay the same.
    doctor.check(q);
    doctor.stop();
    EXPECT_EQ(reports.size(), reported);
}

TEST(ConnectionDoctor, ChecksAgainWhenAnAddressAppears) {
    TempDir dir;
    const auto seen = inNamespaces(CLONE_NEWNET, [&] {
        std::mutex lock;
        std::condition_variable arrived;
        std::vector<std::string> network;
        DoctorConfig config;
        config.onReport = [&](DoctorReport report) {
            std::lock_guard guard(lock);
            // The network result is at index 1 in a full report and also in the shorter one that
            // follows a network change, so one index serves both.
            network.push_back(report.results[1].summary);
            arrived.notify_all();
        };
        config.systemBus = "unix:path=" + (dir / "no-bus").string();
        config.ufwConfig = dir / "ufw.conf";
        config.usbmuxdSocket = dir / "usbmuxd";
        config.watchLimitFile = dir / "max_user_watches";
        ConnectionDoctor doctor(config);
        doctor.start();
        DoctorQuestion q = question();
        q.folder = dir.path();
        doctor.check(q);
        std::unique_lock guard(lock);
        // Waits for the answer to the question before any link is made, so that the front entry
        // surely describes the namespace without an address.
        arrived.wait(guard, [&] { return network.size() == 1; });
        // The callback needs the lock to store a report. Holding it while the ip commands run
        // would stall the doctor's thread just when the changes come in.
        guard.unlock();
        if (std::system("ip link add tdrtest0 type veth peer name tdrtest1 && ip addr add "
                        "10.77.0.1/24 dev tdrtest0 && ip link set tdrtest1 up && ip link set "
                        "tdrtest0 up") != 0)
            return std::string("no link");
        guard.lock();
        // Nobody asks again: the netlink notice brings the next report.
        arrived.wait(guard, [&] { return network.back().ends_with("tdrtest0"); });
        // Released before stop, which ends the doctor's thread: that thread may be in the callback
        // waiting for this very lock, and stopping with it held could block both for good.
        guard.unlock();
        doctor.stop();
        return network.front() + "\n" + network.back();
    });
    if (!seen || *seen == "no link")
        GTEST_SKIP() << "this machine does not let the test make a network namespace with a link";
    EXPECT_EQ(*seen, "Network: this computer has no address on the local network\n"
                     "Network: on the local network through tdrtest0");
}

TEST(ConnectionDoctor, ANetworkChangeIsCheckedWhileAnotherLinkKeepsChanging) {
    TempDir dir;
    const auto seen = inNamespaces(CLONE_NEWNET, [&] {
        // lan0 is the link under test, with both ends up and an address, so the first check is
        // fine. churn0 is a bridge, which does not count as a way onto the local network, so its
        // changes cannot turn the result to fine.
        if (std::system("ip link add lan0 type veth peer name lan1 && ip link set lan1 up && "
                        "ip link set lan0 up && ip addr add 10.9.0.1/24 dev lan0 && "
                        "ip link add churn0 type bridge && ip link set churn0 up") != 0)
            return std::string("no link");
        std::mutex lock;
        std::condition_variable arrived;
        std::vector<DoctorReport> reports;
        DoctorConfig config;
        config.onReport = [&](DoctorReport report) {
            std::lock_guard guard(lock);
            reports.push_back(std::move(report));
            arrived.notify_all();
        };
        config.systemBus = "unix:path=" + (dir / "no-bus").string();
        config.ufwConfig = dir / "ufw.conf";
        config.usbmuxdSocket = dir / "usbmuxd";
        config.watchLimitFile = dir / "max_user_watches";
        ConnectionDoctor doctor(config);
        doctor.start();
        DoctorQuestion q = question();
        q.folder = dir.path();
        doctor.check(q);
        // Reads the latest report, so the caller must hold the lock and at least one report must
        // have come in. The first wait below sees to the latter.
        const auto network = [&] { return reports.back().results[1].level; };
        std::unique_lock guard(lock);
        arrived.wait(guard, [&] { return !reports.empty(); });
        // The test needs a fine start, or a later problem would prove nothing. The text returned
        // here matches no expected value, so the test fails and shows the detail.
        if (network() != CheckLevel::fine)
            return "first check: " + reports.back().results[1].detail;
        guard.unlock();

        // A storm on another link: an address comes and goes every 50 ms until the end.
        std::atomic<bool> calm{false};
        // Each round flips add, so the address is put on churn0 and taken off again in turn. A
        // recheck that waited for the network to fall quiet would be put off for as long as this
        // runs.
        std::thread storm([&] {
            for (bool add = true; !calm; add = !add) {
                std::system(add ? "ip addr add 10.10.0.1/32 dev churn0"
                                : "ip addr del 10.10.0.1/32 dev churn0");
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
        // Takes away the one address that made the network fine. What is left, the address on the
        // bridge churn0, does not count, so the level has to become a problem.
        std::system("ip addr del 10.9.0.1/24 dev lan0");
        guard.lock();
        // Only a guard against a hang: the storm goes on, and the change must come through it.
        const bool changed = arrived.wait_for(guard, std::chrono::seconds(60),
                                              [&] { return network() == CheckLevel::problem; });
        // The loop below starts at 1 because report 0 answers the question in full. Later ones
        // must have two results, firewall and then network; anything else is added to the text and
        // breaks the comparison at the end.
        std::string out = changed ? "changed during the storm" : "unchanged after 60 s";
        // The rechecks after a network change leave the folder and its tree alone.
        for (std::size_t n = 1; n < reports.size(); ++n)
            if (reports[n].results.size() != 2 || reports[n].results[0].id != CheckId::firewall ||
                reports[n].results[1].id != CheckId::network)
                out += "; a recheck ran more than the network and the firewall";
        guard.unlock();
        // Set before the join, since the storm ends only when it sees the flag. The join cannot be
        // left out either: destroying a std::thread that is still joinable ends the program.
        calm = true;
        storm.join();
        doctor.stop();
        return out;
    });
    if (!seen || *seen == "no link")
        GTEST_SKIP() << "this machine does not let the test make a network namespace with links";
    EXPECT_EQ(*seen, "changed during the storm");
}

} // namespace
} // namespace tandrel
