/*
 * Opens a private sd-bus connection for one-off queries; a Bus owns it and closes it on every
 * return path.
 */
#include "doctor/SystemBus.h"

#include <cstdint>

namespace tandrel {

namespace {
// In microseconds: 3 seconds.
constexpr std::uint64_t callTimeoutUsec = 3'000'000;
} // namespace

Bus openBus(const std::string& address) {
    sd_bus* raw = nullptr;
    if (sd_bus_new(&raw) < 0)
        return nullptr;
    Bus bus(raw);
    // Address, client mode and timeout are set before the start; client mode makes sd-bus send the
    // Hello a bus daemon expects first.
    if (sd_bus_set_address(raw, address.c_str()) < 0 || sd_bus_set_bus_client(raw, 1) < 0 ||
        sd_bus_set_method_call_timeout(raw, callTimeoutUsec) < 0 || sd_bus_start(raw) < 0)
        return nullptr;
    return bus;
}

bool nameHasOwner(sd_bus* bus, const char* name) {
    sd_bus_message* reply = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // Stays 0 when the call fails, so an error reads as no owner.
    int has = 0;
    if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s", name) >= 0)
        sd_bus_message_read(reply, "b", &has);
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    return has != 0;
}

bool networkManagerRuns(const std::string& systemBus, const std::filesystem::path& runDir) {
    // A reachable bus decides alone, even when it answers no.
    if (Bus bus = openBus(systemBus))
        return nameHasOwner(bus.get(), "org.freedesktop.NetworkManager");
    std::error_code error;
    return std::filesystem::is_directory(runDir, error);
}

} // namespace tandrel
