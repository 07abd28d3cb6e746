#pragma once

#include "support/TempDir.h"

#include <atomic>
#include <map>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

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

} // namespace tandrel::test
