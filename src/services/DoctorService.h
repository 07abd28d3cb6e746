#pragma once

#include "services/Wording.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tandrel {

// The things outside Tandrel that keep a phone from finding or reaching this computer, one
// check each. In this order everywhere they are shown.
enum class CheckId { dnsSd, firewall, network, port, folder, watchLimit, listing, cable };

// fine: nothing to do. note: worth knowing, nothing is known to be wrong (a quiet hint: shown by
// `tandrelctl doctor` and `status`, not raised in the panel). problem: phones cannot find or use
// this computer until it is fixed. pending: not checked yet, or waiting for an answer (the Avahi
// daemon's to a publication); never counted as fine.
enum class CheckLevel { fine, note, problem, pending };

struct CheckResult {
    CheckId id = CheckId::dnsSd;
    CheckLevel level = CheckLevel::fine;
    std::string summary; // one line, also when fine
    std::string detail;  // a short explanation; empty when fine
    std::string fix;     // one command that fixes it, to paste into a terminal; may be empty
    // The summary and the detail as a code with its parameters, for front ends that say them in
    // their own language; both texts are composed from it (doctor/CheckWords). The fix is a
    // command and stays as it is.
    Wording wording{};
    bool operator==(const CheckResult&) const = default;
};

inline const char* rawValue(CheckId id) {
    switch (id) {
    case CheckId::dnsSd:
        return "dnsSd";
    case CheckId::firewall:
        return "firewall";
    case CheckId::network:
        return "network";
    case CheckId::port:
        return "port";
    case CheckId::folder:
        return "folder";
    case CheckId::watchLimit:
        return "watchLimit";
    case CheckId::listing:
        return "listing";
    case CheckId::cable:
        return "cable";
    }
    return "";
}

inline const char* rawValue(CheckLevel level) {
    switch (level) {
    case CheckLevel::fine:
        return "fine";
    case CheckLevel::note:
        return "note";
    case CheckLevel::problem:
        return "problem";
    case CheckLevel::pending:
        return "pending";
    }
    return "";
}

// What the host asks the doctor about.
struct DoctorQuestion {
    std::filesystem::path folder;
    std::uint16_t controlPort = 0; // HTTP is on the next one
    // The ports are the shipped firewall files' ports, so the fixes can name those files.
    bool standardPorts = true;
    // The folder watcher ran into the kernel's watch limit.
    bool watchLimitReached = false;
    // Echoed in the report, so the host knows which question a report answers.
    std::uint64_t ticket = 0;
};

struct DoctorReport {
    std::uint64_t ticket = 0;
    // firewall, network, port, folder, watchLimit and cable, in that order; after a change of the
    // network, firewall and network alone.
    std::vector<CheckResult> results;
};

struct DoctorConfig {
    // Each report, from the doctor's thread.
    std::function<void(DoctorReport)> onReport;
    // Where the checks look; the defaults are the system's, tests point them at fixtures. Read
    // once when the doctor is made, so that no doctor thread reads the environment.
    std::string systemBus = "unix:path=/run/dbus/system_bus_socket";
    std::filesystem::path ufwConfig = "/etc/ufw/ufw.conf";
    std::filesystem::path usbmuxdSocket = "/var/run/usbmuxd";
    // Whether usbmuxd is installed at all, when its socket is missing.
    std::filesystem::path usbmuxdProgram = "/usr/sbin/usbmuxd";
    // NetworkManager's runtime folder: whether it runs, when the system bus cannot say.
    std::filesystem::path networkManagerRunDir = "/run/NetworkManager";
    std::filesystem::path watchLimitFile = "/proc/sys/fs/inotify/max_user_watches";
};

// What the host sees of the connection doctor: the checks of the system around Tandrel, run on
// a thread of the doctor's own, again by itself when the network changes.
class DoctorService {
  public:
    virtual ~DoctorService() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    // Runs every check for `question` and reports; later network changes check the network
    // and the firewall again.
    virtual void check(DoctorQuestion question) = 0;
};

} // namespace tandrel
