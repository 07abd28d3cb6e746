#include "doctor/PrivateBus.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

namespace tandrel::test {

namespace {
using namespace std::chrono_literals;

constexpr const char* busName = "org.fedoraproject.FirewallD1";
constexpr const char* objectPath = "/org/fedoraproject/FirewallD1";

bool waitUntil(auto done) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

int replyStrings(sd_bus_message* call, const std::vector<std::string>& items) {
    sd_bus_message* reply = nullptr;
    sd_bus_message_new_method_return(call, &reply);
    sd_bus_message_open_container(reply, 'a', "s");
    for (const auto& item : items)
        sd_bus_message_append(reply, "s", item.c_str());
    sd_bus_message_close_container(reply);
    const int result = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return result;
}

const FakeFirewalld::Zone* zoneOf(FakeFirewalld& fake, sd_bus_message* call) {
    const char* name = nullptr;
    if (sd_bus_message_read(call, "s", &name) < 0)
        return nullptr;
    auto found = fake.zones.find(name);
    return found == fake.zones.end() ? nullptr : &found->second;
}

int listServices(sd_bus_message* call, void* data, sd_bus_error*) {
    return replyStrings(call, static_cast<FakeFirewalld*>(data)->knownServices);
}

int getDefaultZone(sd_bus_message* call, void* data, sd_bus_error*) {
    return sd_bus_reply_method_return(call, "s",
                                      static_cast<FakeFirewalld*>(data)->defaultZone.c_str());
}

int getActiveZones(sd_bus_message* call, void* data, sd_bus_error*) {
    auto& fake = *static_cast<FakeFirewalld*>(data);
    sd_bus_message* reply = nullptr;
    sd_bus_message_new_method_return(call, &reply);
    sd_bus_message_open_container(reply, 'a', "{sa{sas}}");
    for (const auto& [name, zone] : fake.zones) {
        if (!zone.active)
            continue;
        sd_bus_message_open_container(reply, 'e', "sa{sas}");
        sd_bus_message_append(reply, "s", name.c_str());
        sd_bus_message_append(reply, "a{sas}", 1, "interfaces", 1, "eth0");
        sd_bus_message_close_container(reply);
    }
    sd_bus_message_close_container(reply);
    const int result = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return result;
}

int getServices(sd_bus_message* call, void* data, sd_bus_error* error) {
    const auto* zone = zoneOf(*static_cast<FakeFirewalld*>(data), call);
    if (!zone)
        return sd_bus_error_set(error, "org.fedoraproject.FirewallD1.Exception", "INVALID_ZONE");
    return replyStrings(call, zone->services);
}

int getPorts(sd_bus_message* call, void* data, sd_bus_error* error) {
    const auto* zone = zoneOf(*static_cast<FakeFirewalld*>(data), call);
    if (!zone)
        return sd_bus_error_set(error, "org.fedoraproject.FirewallD1.Exception", "INVALID_ZONE");
    sd_bus_message* reply = nullptr;
    sd_bus_message_new_method_return(call, &reply);
    sd_bus_message_open_container(reply, 'a', "as");
    for (const auto& [port, protocol] : zone->ports)
        sd_bus_message_append(reply, "as", 2, port.c_str(), protocol.c_str());
    sd_bus_message_close_container(reply);
    const int result = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return result;
}

const sd_bus_vtable mainMethods[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("listServices", "", "as", listServices, 0),
    SD_BUS_METHOD("getDefaultZone", "", "s", getDefaultZone, 0),
    SD_BUS_VTABLE_END,
};
const sd_bus_vtable zoneMethods[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("getActiveZones", "", "a{sa{sas}}", getActiveZones, 0),
    SD_BUS_METHOD("getServices", "s", "as", getServices, 0),
    SD_BUS_METHOD("getPorts", "s", "aas", getPorts, 0),
    SD_BUS_VTABLE_END,
};
} // namespace

PrivateBus::PrivateBus() {
    const auto config = dir_ / "system.conf";
    std::ofstream(config)
        << R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>)"
        << address() << R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
)";
    pid_ = ::fork();
    if (pid_ == 0) {
        ::execlp("dbus-daemon", "dbus-daemon", ("--config-file=" + config.string()).c_str(),
                 "--nofork", "--nopidfile", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid_ > 0 && !waitUntil([&] { return std::filesystem::exists(dir_ / "bus"); })) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

PrivateBus::~PrivateBus() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

bool FakeFirewalld::serve(const std::string& address) {
    thread_ = std::thread([this, address] {
        sd_bus* bus = nullptr;
        sd_bus_slot* slots[2] = {};
        const bool ok =
            sd_bus_new(&bus) >= 0 && sd_bus_set_address(bus, address.c_str()) >= 0 &&
            sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0 &&
            sd_bus_add_object_vtable(bus, &slots[0], objectPath, busName, mainMethods, this) >= 0 &&
            sd_bus_add_object_vtable(bus, &slots[1], objectPath,
                                     "org.fedoraproject.FirewallD1.zone", zoneMethods, this) >= 0 &&
            // The fake of the case before may still hold the name for a moment.
            waitUntil([&] { return sd_bus_request_name(bus, busName, 0) >= 0; });
        ready_ = ok ? 1 : -1;
        while (ok && !stopping_) {
            if (sd_bus_process(bus, nullptr) > 0)
                continue;
            sd_bus_wait(bus, 50'000); // wakes to see stopping_
        }
        sd_bus_slot_unref(slots[0]);
        sd_bus_slot_unref(slots[1]);
        sd_bus_flush_close_unref(bus);
    });
    waitUntil([&] { return ready_ != 0; });
    return ready_ == 1;
}

FakeFirewalld::~FakeFirewalld() {
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

} // namespace tandrel::test
