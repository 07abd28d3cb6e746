/*
 * Finds out whether firewalld or ufw may keep phones from the control port and the port after it,
 * and composes the command that would let them through. checkFirewall asks the system bus first:
 * when firewalld is there, firewalldResult reads its zones, services and ports by D-Bus calls and
 * its answer is final. Otherwise the ufw configuration file is read, which tells only whether ufw
 * is on. A failed D-Bus call becomes an empty result, not an exception, and its caller decides
 * what that means.
 */
#include "doctor/FirewallCheck.h"

#include "doctor/CheckWords.h"
#include "doctor/SystemBus.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tandrel {

namespace {
constexpr const char* firewalldName = "org.fedoraproject.FirewallD1";
constexpr const char* firewalldPath = "/org/fedoraproject/FirewallD1";
constexpr const char* zoneInterface = "org.fedoraproject.FirewallD1.zone";
constexpr const char* serviceName = "tandrel";
constexpr const char* ufwProfile = "Tandrel";
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

// Calls a method of firewalld's main object; the reply, or nothing when the call failed.
template <class... Args>
Message call(sd_bus* bus, const char* interface, const char* method, const char* types,
             Args... args) {
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int result = sd_bus_call_method(bus, firewalldName, firewalldPath, interface, method,
                                          &error, &reply, types, args...);
    // The error's text is dropped, so callers learn of a failure only by the null result. Freeing
    // is right on both paths, as sd_bus_error_free accepts an error that was never set.
    sd_bus_error_free(&error);
    if (result < 0)
        return nullptr;
    return Message(reply);
}

// Reads one array of strings at the message's current position and leaves the position after it,
// so portsAllow can call this repeatedly on an array of arrays. The strings are copied because
// `text` points into the message.
std::optional<std::vector<std::string>> readStrings(sd_bus_message* message) {
    std::vector<std::string> out;
    // 0 at the end of an enclosing array: no further list.
    if (sd_bus_message_enter_container(message, 'a', "s") <= 0)
        return std::nullopt;
    const char* text = nullptr;
    while (sd_bus_message_read(message, "s", &text) > 0)
        out.emplace_back(text);
    if (sd_bus_message_exit_container(message) < 0)
        return std::nullopt;
    return out;
}

std::optional<std::vector<std::string>> stringList(sd_bus* bus, const char* interface,
                                                   const char* method, const std::string& zone) {
    auto reply = zone.empty() ? call(bus, interface, method, "")
                              : call(bus, interface, method, "s", zone.c_str());
    return reply ? readStrings(reply.get()) : std::nullopt;
}

// The zones that have interfaces or sources bound to them (getActiveZones: a{sa{sas}}).
std::optional<std::vector<std::string>> activeZones(sd_bus* bus) {
    auto reply = call(bus, zoneInterface, "getActiveZones", "");
    if (!reply)
        return std::nullopt;
    sd_bus_message* m = reply.get();
    std::vector<std::string> zones;
    if (sd_bus_message_enter_container(m, 'a', "{sa{sas}}") < 0)
        return std::nullopt;
    while (sd_bus_message_enter_container(m, 'e', "sa{sas}") > 0) {
        const char* zone = nullptr;
        // The zone's interfaces and sources are not needed but must be skipped: sd-bus refuses to
        // leave a container that still has unread content, and the next entry could not be
        // entered.
        if (sd_bus_message_read(m, "s", &zone) < 0 || sd_bus_message_skip(m, "a{sas}") < 0)
            return std::nullopt;
        zones.emplace_back(zone);
        sd_bus_message_exit_container(m);
    }
    return zones;
}

// The zone's ports (getPorts: aas, each [port or range, protocol]) cover `port` over TCP.
bool portsAllow(sd_bus* bus, const std::string& zone, std::uint16_t port) {
    auto reply = call(bus, zoneInterface, "getPorts", "s", zone.c_str());
    if (!reply)
        return false;
    sd_bus_message* m = reply.get();
    if (sd_bus_message_enter_container(m, 'a', "as") < 0)
        return false;
    bool allowed = false;
    while (auto pair = readStrings(m)) {
        if (pair->size() != 2 || (*pair)[1] != "tcp")
            continue;
        const auto& range = (*pair)[0];
        const auto dash = range.find('-');
        try {
            // "4000-4010" gives 4000 and 4010; "4000" has no dash, so substr takes it whole and
            // high equals low. Port 4005 is covered by the first and not by the second.
            const unsigned long low = std::stoul(range.substr(0, dash));
            const unsigned long high =
                dash == std::string::npos ? low : std::stoul(range.substr(dash + 1));
            allowed = allowed || (low <= port && port <= high);
        } catch (const std::exception&) {
            // not a port number: firewalld would not have taken it; nothing allowed by it
        }
    }
    return allowed;
}

// The ports as the words of the firewall's codes take them.
std::map<std::string, std::string> portParams(std::uint16_t port) {
    return {{"port", std::to_string(port)}, {"httpPort", std::to_string(port + 1)}};
}

CheckResult firewalldResult(sd_bus* bus, const DoctorQuestion& question) {
    const auto services = stringList(bus, firewalldName, "listServices", {});
    // Only the choice of the command further down depends on this: a service that firewalld does
    // not know cannot be added by name.
    const bool serviceKnown =
        services && std::find(services->begin(), services->end(), serviceName) != services->end();
    auto zones = activeZones(bus);
    if (!zones || zones->empty()) {
        // Nothing bound: every interface is in the default zone.
        auto reply = call(bus, firewalldName, "getDefaultZone", "");
        const char* zone = nullptr;
        if (!reply || sd_bus_message_read(reply.get(), "s", &zone) < 0)
            return checkResult(CheckId::firewall, CheckLevel::fine, {"firewall.zonesUnknown", {}});
        zones = std::vector<std::string>{zone};
    }
    std::vector<std::string> closed;
    for (const auto& zone : *zones) {
        const auto zoneServices = stringList(bus, zoneInterface, "getServices", zone);
        const bool byService = question.standardPorts && zoneServices &&
                               std::find(zoneServices->begin(), zoneServices->end(), serviceName) !=
                                   zoneServices->end();
        // Both ports must be covered, but separate entries may do it, such as 4000/tcp and
        // 4001/tcp.
        const bool byPorts = portsAllow(bus, zone, question.controlPort) &&
                             portsAllow(bus, zone, question.controlPort + 1);
        if (!byService && !byPorts)
            closed.push_back(zone);
    }
    if (closed.empty())
        return checkResult(CheckId::firewall, CheckLevel::fine,
                           {"firewall.open", portParams(question.controlPort)});
    std::string names, fix;
    for (const auto& zone : closed) {
        names += (names.empty() ? "" : ", ") + zone;
        // The shipped service file names the default ports; other ports are opened by number.
        const std::string rule = question.standardPorts && serviceKnown
                                     ? "--add-service=" + std::string(serviceName)
                                     : "--add-port=" + std::to_string(question.controlPort) + "-" +
                                           std::to_string(question.controlPort + 1) + "/tcp";
        // For closed zones home and public and control port 4000, opened by number, the fix is one
        // line: a command with --zone=home and --add-port=4000-4001/tcp, the same for public, then
        // the reload. The reload is needed because --permanent rules do not touch the running
        // firewall.
        fix += "sudo firewall-cmd --permanent --zone=" + zone + " " + rule + " && ";
    }
    fix += "sudo firewall-cmd --reload";
    auto params = portParams(question.controlPort);
    params["zones"] = names;
    return checkResult(CheckId::firewall, CheckLevel::problem, {"firewall.zoneClosed", params},
                       fix);
}

bool ufwEnabled(const std::filesystem::path& config) {
    std::ifstream in(config);
    for (std::string line; std::getline(in, line);) {
        // Spaces, tabs and double quotes go first, so that ENABLED = "yes" compares as
        // ENABLED=yes. The first line that then starts with ENABLED= decides; a commented one
        // starts with # and is passed over. A file that cannot be opened yields no lines and
        // counts as off.
        line.erase(std::remove_if(line.begin(), line.end(),
                                  [](char c) { return c == ' ' || c == '\t' || c == '"'; }),
                   line.end());
        if (line.starts_with("ENABLED="))
            return line == "ENABLED=yes";
    }
    return false;
}

CheckResult ufwResult(const std::filesystem::path& config, const DoctorQuestion& question) {
    std::error_code error;
    // The profile is looked for in applications.d beside the configuration file. With the
    // error_code overload a failed lookup does not throw but counts as no profile, and the fix
    // then names the ports, as in 4000:4001/tcp.
    const bool profile =
        std::filesystem::exists(config.parent_path() / "applications.d" / "tandrel", error);
    const std::string fix = question.standardPorts && profile
                                ? "sudo ufw allow " + std::string(ufwProfile)
                                : "sudo ufw allow " + std::to_string(question.controlPort) + ":" +
                                      std::to_string(question.controlPort + 1) + "/tcp";
    // A note, not a problem: that ufw is on does not tell whether its rules block the ports.
    return checkResult(CheckId::firewall, CheckLevel::note,
                       {"firewall.ufwOn", portParams(question.controlPort)}, fix);
}
} // namespace

CheckResult checkFirewall(const std::string& systemBus, const std::filesystem::path& ufwConfig,
                          const DoctorQuestion& question) {
    // The bus stays open until firewalldResult has made its calls. Without a bus, or when nobody
    // owns firewalld's name on it, the ufw file is tried next.
    if (Bus bus = openBus(systemBus); bus && nameHasOwner(bus.get(), firewalldName))
        return firewalldResult(bus.get(), question);
    if (ufwEnabled(ufwConfig))
        return ufwResult(ufwConfig, question);
    return checkResult(CheckId::firewall, CheckLevel::fine, {"firewall.off", {}});
}

} // namespace tandrel
