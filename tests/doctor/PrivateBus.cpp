/*
 * Gives firewall tests a D-Bus system bus of their own, with either an imitation of firewalld or
 * the real daemon on it. The bus has to be up first, since both kinds of firewalld connect to its
 * address. The imitation answers from plain data on a thread of its own, while the real one runs
 * as a child process with its own configuration directory and is reset between cases. Child
 * processes are tied to the test process and reaped, so none is left behind when a test ends or
 * crashes.
 */
#include "doctor/PrivateBus.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

namespace tandrel::test {

namespace {
using namespace std::chrono_literals;

// Also the name of the main interface, so the calls below pass it both as destination and as
// interface.
constexpr const char* busName = "org.fedoraproject.FirewallD1";
constexpr const char* objectPath = "/org/fedoraproject/FirewallD1";

// A child that must not outlive the process that started it, whatever ends that process.
bool diesWithParent(pid_t parent) {
    // The parent may have died before prctl took effect, and then no signal would ever come.
    // Comparing the parent's id with the one noted before the fork catches that case.
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == parent;
}

// Tests the condition before the clock, so it is tried at least once. False means 30 seconds
// passed without success.
bool waitUntil(auto done) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Opening the array with its element type first makes an empty list a valid reply too. With a null
// bus, sd_bus_send uses the bus the message belongs to; the reference held here is dropped
// afterwards.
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

// Reads the zone's name out of the call, which moves the message's read position, so it can be
// used once per call. Null stands for an unreadable argument as well as for an unknown zone;
// callers answer both with INVALID_ZONE.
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

// Builds zone name -> "interfaces" -> list of interfaces. Inactive zones are left out here but
// still answer getServices and getPorts.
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
        // The numbers are element counts: one dictionary entry, whose value is an array of one
        // string.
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
    // Each port is itself an array of two strings, port and then protocol, which gives the "aas"
    // declared in the table of methods.
    sd_bus_message_open_container(reply, 'a', "as");
    for (const auto& [port, protocol] : zone->ports)
        sd_bus_message_append(reply, "as", 2, port.c_str(), protocol.c_str());
    sd_bus_message_close_container(reply);
    const int result = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return result;
}

// sd-bus checks calls against these signatures and keeps pointing at the tables while they are
// registered, so they have to be static data. The fake passed at registration reaches each handler
// as its data argument.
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

// Writes a configuration that lets anyone own any name, starts dbus-daemon with it and returns
// once a connection is accepted. address() and the "bus" path tried below have to mean the same
// socket.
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
    // Noted before the fork, so that the child has something to compare its parent with.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    // The child leaves through exec or _exit only. A normal exit would run the test program's own
    // exit handlers and flush its buffers a second time.
    if (pid_ == 0) {
        if (!diesWithParent(parent))
            ::_exit(127);
        ::execlp("dbus-daemon", "dbus-daemon", ("--config-file=" + config.string()).c_str(),
                 "--nofork", "--nopidfile", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The socket's file is there once it is bound, a moment before it listens: ready once a
    // connection is taken.
    const auto listening = [path = (dir_ / "bus").string()] {
        // Each attempt takes a new socket and closes it again, as the state of a socket after a
        // failed connect is not specified.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const bool taken = fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address),
                                                sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return taken;
    };
    if (pid_ > 0 && !waitUntil(listening)) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        // The daemon is already reaped, so the destructor must not signal this id: the system may
        // have given it to another process.
        pid_ = -1;
    }
}

PrivateBus::~PrivateBus() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

// The thread opens, uses and closes the connection itself, because an sd_bus object must not be
// shared between threads. The handlers run there too. The caller waits until the thread reports
// success or failure.
bool FakeFirewalld::serve(const std::string& address) {
    thread_ = std::thread([this, address] {
        sd_bus* bus = nullptr;
        sd_bus_slot* slots[2] = {};
        // Each step needs the one before it. The name is requested last, so a client that sees
        // firewalld on the bus finds its methods already in place.
        const bool ok =
            sd_bus_new(&bus) >= 0 && sd_bus_set_address(bus, address.c_str()) >= 0 &&
            sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0 &&
            sd_bus_add_object_vtable(bus, &slots[0], objectPath, busName, mainMethods, this) >= 0 &&
            sd_bus_add_object_vtable(bus, &slots[1], objectPath,
                                     "org.fedoraproject.FirewallD1.zone", zoneMethods, this) >= 0 &&
            // The fake of the case before may still hold the name for a moment.
            waitUntil([&] { return sd_bus_request_name(bus, busName, 0) >= 0; });
        // ready_ starts at 0; 1 means serving and -1 means setup failed. Both end the wait in
        // serve.
        ready_ = ok ? 1 : -1;
        while (ok && !stopping_) {
            // A positive result means something was handled and more may be queued, so the loop
            // goes on processing before it waits.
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

// The flag has to be set before the join, or the thread would never leave its loop. The thread is
// not joinable if serve was never called.
FakeFirewalld::~FakeFirewalld() {
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

namespace {
std::filesystem::path program(const std::string& name) {
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Daemons live in sbin, which a user's PATH may leave out.
    path += ":/usr/sbin:/sbin";
    // With PATH "/bin" the text is "/bin:/usr/sbin:/sbin", 20 characters long. The pieces end at
    // 4, 14 and 20; then start becomes 21 and the loop stops. Empty pieces are skipped, so the
    // current directory is never searched.
    for (std::size_t start = 0; start <= path.size();) {
        const auto end = std::min(path.find(':', start), path.size());
        const std::filesystem::path candidate =
            std::filesystem::path(path.substr(start, end - start)) / name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}
} // namespace

// Both programs are asked for: the daemon is started here, and firewall-cmd is for the command
// lines given to run.
bool RealFirewalld::installed() {
    return !program("firewalld").empty() && !program("firewall-cmd").empty();
}

// Starts the daemon and returns when it is running or has failed. Each early return sets failure_
// to the reason.
RealFirewalld::RealFirewalld(const std::string& address, const std::filesystem::path& serviceFile)
    : address_(address), serviceFile_(serviceFile) {
    // Settings of the test's own rather than the machine's firewalld.conf. A reload drops every
    // runtime change, interfaces bound to zones included, so each case starts afresh.
    dir_.write("etc/firewalld.conf", "DefaultZone=public\nFirewallBackend=nftables\n"
                                     "FlushAllOnReload=yes\nLogDenied=off\n");
    std::filesystem::create_directories(dir_ / "etc/zones");
    std::filesystem::create_directories(dir_ / "etc/services");
    const auto daemon = program("firewalld");
    const auto config = (dir_ / "etc").string();
    const auto log = (dir_ / "firewalld.log").string();
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both output streams go to the log that lastLogLine reads. The changed bus address makes
        // firewalld join the private bus instead of the machine's; it is set in the child, so the
        // test process keeps its own environment.
        if (!diesWithParent(parent) || out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 ||
            ::setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1) != 0)
            ::_exit(127);
        ::execl(daemon.c_str(), "firewalld", "--nofork", "--nopid", "--system-config",
                config.c_str(), "--log-target", "console", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid_ < 0) {
        failure_ = "could not start it";
        return;
    }
    // Reloading takes firewalld a moment; the long wait only guards against a hang.
    if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, address.c_str()) < 0 ||
        sd_bus_set_bus_client(bus_, 1) < 0 ||
        sd_bus_set_method_call_timeout(bus_, 300'000'000) < 0 || sd_bus_start(bus_) < 0) {
        failure_ = "could not reach its bus";
        return;
    }
    // It owns its name before it has set its rules up: its state says when it is done.
    const auto deadline = std::chrono::steady_clock::now() + 5min;
    for (;;) {
        // WNOHANG returns 0 while the child still runs. Once it has been reaped, pid_ is cleared
        // so that the destructor does not signal a foreign process.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            failure_ = "it stopped: " + lastLogLine();
            return;
        }
        char* state = nullptr;
        // This fails as long as firewalld is not on the bus yet, which is normal at first, so the
        // loop simply tries again. The returned string belongs to the caller and is freed after it
        // is copied.
        if (sd_bus_get_property_string(bus_, busName, objectPath, busName, "state", nullptr,
                                       &state) >= 0) {
            const std::string value = state;
            std::free(state);
            if (value == "RUNNING")
                return;
            if (value == "FAILED") {
                failure_ = "it failed: " + lastLogLine();
                return;
            }
        }
        if (std::chrono::steady_clock::now() > deadline) {
            // Set only when the time runs out, which tells a daemon that hangs from one that
            // stopped or reported a failure.
            hung_ = true;
            failure_ = "it did not start: " + lastLogLine();
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
}

RealFirewalld::~RealFirewalld() {
    sd_bus_flush_close_unref(bus_);
    if (pid_ <= 0)
        return;
    // Its rules go with the network namespace; nothing needs it to clean up first.
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

// Puts the settings back to a known state on disk first, then has firewalld read them again. Zones
// saved by an earlier case are deleted, and the service file is either installed or taken away;
// removing one that is not there is no error.
bool RealFirewalld::reset(bool serviceFile) {
    std::error_code error;
    std::filesystem::remove_all(dir_ / "etc/zones", error);
    std::filesystem::create_directories(dir_ / "etc/zones", error);
    const auto installed = dir_ / "etc/services/tandrel.xml";
    if (serviceFile)
        std::filesystem::copy_file(serviceFile_, installed,
                                   std::filesystem::copy_options::overwrite_existing, error);
    else
        std::filesystem::remove(installed, error);
    if (error)
        return false;
    sd_bus_error callError = SD_BUS_ERROR_NULL;
    // The call returns when firewalld has answered, so a true result means the reload is done and
    // the next case can begin.
    const int result =
        sd_bus_call_method(bus_, busName, objectPath, busName, "reload", &callError, nullptr, "");
    sd_bus_error_free(&callError);
    return result >= 0;
}

bool RealFirewalld::run(const std::string& line) const {
    // The braces make the redirection cover the whole line, even when it holds several commands;
    // the result is then that of the last one. The line reaches the shell as it is, so quoting is
    // up to the caller.
    const std::string command = "export DBUS_SYSTEM_BUS_ADDRESS='" + address_ + "'; { " + line +
                                "; } >>'" + (dir_ / "firewall-cmd.log").string() + "' 2>&1";
    return std::system(command.c_str()) == 0;
}

// The last line that is not empty usually holds the reason for a stop. A log that is missing or
// empty gives the placeholder text, so failure_ always ends in something readable.
std::string RealFirewalld::lastLogLine() const {
    std::ifstream in(dir_ / "firewalld.log");
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            last = line;
    return last.empty() ? "(it wrote nothing)" : last;
}

} // namespace tandrel::test
