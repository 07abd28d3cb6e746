/*
 * Turns a check's code and its named parameters into English. compose looks the code up in the
 * table that everyCode builds and calls the summary or the detail function with the parameters;
 * englishSummary and englishDetail are that lookup for one part each, and checkResult stores both
 * texts beside the wording they came from. The small helpers before the table phrase lists of
 * interfaces and the pair of ports for the entries that need them.
 */
#include "doctor/CheckWords.h"

#include "folder/FolderListing.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace tandrel {

namespace {

using Params = std::map<std::string, std::string>;
using Compose = std::function<std::string(const Params&)>;

// Both parts must hold a function: calling an empty std::function throws, which compose would turn
// into missing words without a sign. A code with nothing to add therefore has text({}) as its
// detail, which returns an empty string.
struct Words {
    Compose summary;
    Compose detail;
};

// A missing key gives an empty string, so a sentence with a parameter left out has a gap in it but
// is still composed; map::at would throw and cost the whole text.
std::string param(const Params& params, const std::string& key) {
    auto it = params.find(key);
    return it == params.end() ? std::string() : it->second;
}

Compose text(std::string fixed) {
    // The closure owns its string, so the table does not depend on the lifetime of the argument;
    // the parameters are ignored.
    return [fixed = std::move(fixed)](const Params&) { return fixed; };
}

std::string ports(const Params& p) {
    return param(p, "port") + "/tcp and " + param(p, "httpPort") + "/tcp";
}

constexpr const char* joinNetwork = "Connect to the Wi-Fi or the wired network the phone is on.";
constexpr const char* noLocalAddress = "Network: this computer has no address on the local network";

// Each list parameter holds interface names separated by ", " (a name has no spaces).
std::vector<std::string> names(const std::string& list) {
    std::vector<std::string> found;
    std::string_view rest = list;
    while (!rest.empty()) {
        // For "eth0, wlan0" the first find gives 4: "eth0" is taken and rest starts again at 6,
        // past the comma and the space. The next find gives npos, so substr takes all of "wlan0"
        // and rest is emptied to end the loop. An empty list never enters it and gives no names.
        const auto end = rest.find(", ");
        found.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
    }
    return found;
}

// "wg0 (VPN), docker0 (container or VM bridge)": the links phones cannot reach.
std::string unreachable(const Params& p) {
    std::string out;
    const auto append = [&](const char* key, const char* kind) {
        // The separator depends on out, which the three calls share, so a kind without names adds
        // nothing and no stray comma comes before the first name. The order of the calls is the
        // order in the sentence.
        for (const auto& name : names(param(p, key)))
            out += (out.empty() ? "" : ", ") + name + " (" + kind + ")";
    };
    append("vpn", "VPN");
    append("bridges", "container or VM bridge");
    append("virtualLinks", "virtual link");
    return out;
}

// "the link of eth0 is down", "the links of eth0 and wlan0 are down".
std::string linksDown(const std::string& list) {
    const auto down = names(list);
    if (down.size() == 1)
        return "the link of " + down[0] + " is down";
    std::string joined;
    // The separator goes before each name: none for the first, " and " for the last, ", "
    // otherwise, so three names read "eth0, eth1 and wlan0".
    for (std::size_t n = 0; n < down.size(); ++n)
        joined += (n == 0 ? "" : n + 1 == down.size() ? " and " : ", ") + down[n];
    return "the links of " + joined + " are down";
}

const std::map<std::string, Words, std::less<>>& everyCode() {
    // Built at the first call and kept until the program ends; C++ runs this initialisation once
    // even when threads race to it, and afterwards the table is only read. The map keeps the codes
    // sorted, whatever the order of the entries below.
    static const std::map<std::string, Words, std::less<>> words{
        {"check.pending",
         {[](const Params& p) { return param(p, "check") + ": not checked yet"; }, text({})}},
        {"dnsSd.notSharing", {text("DNS-SD: not advertised while not sharing"), text({})}},
        {"dnsSd.publishing",
         {[](const Params& p) {
              return "DNS-SD: publishing \"" + param(p, "name") + "\" through the Avahi daemon";
          },
          text({})}},
        {"dnsSd.published",
         {[](const Params& p) { return "DNS-SD: published as \"" + param(p, "name") + "\""; },
          text({})}},
        {"dnsSd.renamed",
         {[](const Params& p) { return "DNS-SD: published as \"" + param(p, "name") + "\""; },
          [](const Params& p) {
              // The summary shows only the name in use, as for dnsSd.published; the requested name
              // appears here alone, so this code needs both requestedName and name.
              return "Another computer on the network already uses the name \"" +
                     param(p, "requestedName") + "\", so phones list this one as \"" +
                     param(p, "name") + "\".";
          }}},
        {"dnsSd.notRunning",
         {text("DNS-SD: the Avahi daemon is not running"),
          text("Phones find this computer through the Avahi daemon. Start it (install the "
               "avahi-daemon package first if it is missing); Tandrel publishes as soon as it "
               "runs.")}},
        {"dnsSd.failed",
         {[](const Params& p) { return "DNS-SD: publishing failed: " + param(p, "error"); },
          text("The Avahi daemon refused to publish this computer; its log says more.")}},
        {"firewall.zonesUnknown",
         {text("Firewall: firewalld runs, but did not say which zones are active"), text({})}},
        {"firewall.open",
         {[](const Params& p) { return "Firewall: firewalld lets " + ports(p) + " through"; },
          text({})}},
        {"firewall.zoneClosed",
         {[](const Params& p) {
              return "Firewall: firewalld blocks " + ports(p) + " (zone " + param(p, "zones") + ")";
          },
          text("Phones can see this computer but cannot connect. Let Tandrel's ports through.")}},
        {"firewall.ufwOn",
         {text("Firewall: ufw is on; its rules are root's to read"),
          [](const Params& p) {
              return "If phones cannot connect, let Tandrel's ports (" + ports(p) + ") through.";
          }}},
        {"firewall.off",
         {text("Firewall: neither firewalld nor ufw is on (other rules need root to read)"),
          text({})}},
        {"network.connected",
         {[](const Params& p) {
              return "Network: on the local network through " + param(p, "interface");
          },
          text({})}},
        {"network.noAddress",
         {text(noLocalAddress),
          text(std::string("No network interface other than loopback has an IPv4 address or an "
                           "IPv6 address other than link-local. ") +
               joinNetwork)}},
        {"network.unreachableOnly",
         {text(noLocalAddress),
          [](const Params& p) {
              return "The only addresses are on " + unreachable(p) +
                     ", which phones on the local network cannot reach. " + joinNetwork;
          }}},
        {"network.linkDown",
         {text(noLocalAddress),
          [](const Params& p) {
              // Up to three parts: the links that are down, from "interfaces"; the other
              // addresses, from the same three lists as network.unreachableOnly; and the advice.
              // The middle part is left out when those lists are empty, as it would name nothing.
              std::string detail = "An address is there, but " + linksDown(param(p, "interfaces")) +
                                   " (a cable out or the Wi-Fi lost). ";
              if (const auto others = unreachable(p); !others.empty())
                  detail += "The other addresses are on " + others +
                            ", which phones on the local network cannot reach. ";
              return detail + joinNetwork;
          }}},
        {"port.free",
         {[](const Params& p) {
              return "Ports: no other account uses " + param(p, "port") + " and " +
                     param(p, "httpPort");
          },
          text({})}},
        {"port.taken",
         {[](const Params& p) {
              return "Ports: " + param(p, "takenPort") + " is used by another account (" +
                     param(p, "account") + ")";
          },
          [](const Params& p) {
              return "Each account on this computer shares on ports of its own: Tandrel cannot "
                     "listen on " +
                     param(p, "port") + " and " + param(p, "httpPort") +
                     " while another account holds one of them. Choose another pair; phones find "
                     "the new port by themselves.";
          }}},
        {"folder.readable",
         {[](const Params& p) { return "Folder: " + param(p, "path") + " is readable"; },
          text({})}},
        {"folder.unmounted",
         {[](const Params& p) {
              return "Folder: the drive or share that held " + param(p, "path") +
                     " is no longer mounted";
          },
          text("Mount it again, then share the folder again.")}},
        {"folder.missing",
         {[](const Params& p) { return "Folder: " + param(p, "path") + " does not exist"; },
          text("Create it, or share another folder.")}},
        {"folder.notAFolder",
         {[](const Params& p) { return "Folder: " + param(p, "path") + " is not a folder"; },
          text("Share a folder instead.")}},
        {"folder.unreadable",
         {[](const Params& p) { return "Folder: " + param(p, "path") + " cannot be read"; },
          text("Tandrel needs to read the folder and open what is in it.")}},
        {"watchLimit.within",
         {[](const Params& p) {
              return "Watch limit: " + param(p, "folders") + " folders to watch, limit " +
                     param(p, "limit");
          },
          text({})}},
        {"watchLimit.unknown",
         {[](const Params& p) {
              return "Watch limit: " + param(p, "folders") + " folders to watch, limit unknown";
          },
          text({})}},
        {"watchLimit.reached",
         {[](const Params& p) {
              return "Watch limit: the folder needs " + param(p, "folders") +
                     " inotify watches; the limit is " + param(p, "limit");
          },
          text("Changes in folders beyond the limit never reach the phones. Raise the limit "
               "(and set it in /etc/sysctl.d to keep it), then share the folder again.")}},
        {"listing.none", {text("Listing: no listing refused"), text({})}},
        {"listing.tooLarge",
         {[](const Params& p) {
              // stoull throws when count is missing (param gives an empty string) or does not
              // start with a number, and compose then returns an empty summary. The detail takes
              // no parameters, so it is still composed.
              return "Listing refused: " + tooManyFilesReason(std::stoull(param(p, "count")));
          },
          text("A listing travels as one message; this folder's does not fit in one.")}},
        {"cable.running", {text("USB cable: usbmuxd is running"), text({})}},
        {"cable.notRunning",
         {[](const Params& p) {
              return "USB cable: usbmuxd is not running (" + param(p, "socket") + " is missing)";
          },
          text("Devices on a cable are served only while usbmuxd runs; it usually starts when "
               "a device is plugged in. The local network does not need it.")}},
        {"cable.notInstalled",
         {text("USB cable: usbmuxd is not installed"),
          text("Devices on a cable are served only through usbmuxd. The local network does not "
               "need it.")}},
    };
    return words;
}

// `part` points to a member of Words, so one lookup and one error path serve both texts:
// &Words::summary picks the first function of the entry, &Words::detail the second.
std::string compose(const Wording& wording, Compose Words::*part) {
    const auto& words = everyCode();
    auto it = words.find(wording.code);
    // An unknown code is not an error here: both texts come back empty, and checkResult still
    // carries the wording with its code.
    if (it == words.end())
        return {};
    try {
        return (it->second.*part)(wording.params);
    } catch (const std::exception&) {
        return {}; // a count that is not a number: no words rather than wrong ones
    }
}

} // namespace

std::string englishSummary(const Wording& wording) {
    return compose(wording, &Words::summary);
}

std::string englishDetail(const Wording& wording) {
    return compose(wording, &Words::detail);
}

std::vector<std::string> knownCheckCodes() {
    std::vector<std::string> codes;
    // Walks the map, so the codes come out in ascending order, each once.
    for (const auto& [code, words] : everyCode())
        codes.push_back(code);
    return codes;
}

CheckResult checkResult(CheckId id, CheckLevel level, Wording wording, std::string fix) {
    // Both texts are composed from wording before it is moved into the result; after the move its
    // code and parameters could be gone and the texts empty.
    CheckResult result{id, level, englishSummary(wording), englishDetail(wording), std::move(fix),
                       {}};
    result.wording = std::move(wording);
    return result;
}

} // namespace tandrel
