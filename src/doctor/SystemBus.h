#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <systemd/sd-bus.h>

namespace tandrel {

// The doctor's read-only connection to the system bus (sd-bus).
struct BusUnref {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using Bus = std::unique_ptr<sd_bus, BusUnref>;

// Connected to the bus at `address`, or nothing. Calls give up after a few seconds: a hung peer
// must not hold the doctor for long.
Bus openBus(const std::string& address);

// Whether a program holds the well-known `name` on the bus: whether that service runs.
bool nameHasOwner(sd_bus* bus, const char* name);

// Whether NetworkManager runs: its name on the system bus at `systemBus`, or, where that bus
// cannot be reached, its runtime folder `runDir`.
bool networkManagerRuns(const std::string& systemBus, const std::filesystem::path& runDir);

} // namespace tandrel
