#pragma once

#include "support/TempDir.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

struct sd_bus;

namespace tandrel::test {

// A dbus-daemon of the test's own, configured as a system bus, on a socket in a temporary folder.
class PrivateBus {
  public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool running() const { return pid_ > 0; }
    std::string address() const { return "unix:path=" + (dir_ / "bus").string(); }

  private:
    TempDir dir_;
    pid_t pid_ = -1;
};

// Serves, on a bus, the few read-only methods of firewalld that the firewall check calls, with
// the zones a test gives it.
class FakeFirewalld {
  public:
    struct Zone {
        std::vector<std::string> services;
        std::vector<std::pair<std::string, std::string>> ports; // ("28765-28766", "tcp")
        bool active = true;
    };
    std::map<std::string, Zone> zones;
    std::string defaultZone = "public";
    std::vector<std::string> knownServices{"ssh", "mdns", "tandrel"};

    // Owns firewalld's name on the bus at `address` and answers until destroyed; false when it
    // could not take the name.
    bool serve(const std::string& address);
    ~FakeFirewalld();

  private:
    std::thread thread_;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> ready_ = 0; // 1 serving, -1 failed
};

// firewalld itself, on the bus at `address`, with an empty configuration folder of its own in place
// of /etc/firewalld: the zones and services it ships with, a service file the test puts there, and
// every --permanent change live in that folder and never in the machine's. It sets its rules in the
// network namespace it starts in and writes scratch files under /run: start it where both are the
// test's own.
class RealFirewalld {
  public:
    static bool installed();

    // Starts it and waits until it says it runs or cannot.
    RealFirewalld(const std::string& address, const std::filesystem::path& serviceFile);
    ~RealFirewalld();
    RealFirewalld(const RealFirewalld&) = delete;
    RealFirewalld& operator=(const RealFirewalld&) = delete;

    // Empty once it runs; else why it does not, with the last line it wrote.
    const std::string& failure() const { return failure_; }
    // It neither ran nor gave up in the generous time it had.
    bool hung() const { return hung_; }

    // Back to the zones it ships with and no runtime change, the tandrel service known or not.
    bool reset(bool serviceFile);
    // Runs a shell line (firewall-cmd commands) against it; true when the line succeeded.
    bool run(const std::string& line) const;

  private:
    std::string lastLogLine() const;

    TempDir dir_;
    std::string address_;
    std::filesystem::path serviceFile_;
    pid_t pid_ = -1;
    sd_bus* bus_ = nullptr;
    std::string failure_;
    bool hung_ = false;
};

} // namespace tandrel::test
