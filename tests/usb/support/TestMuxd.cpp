/*
 * Plays usbmuxd inside the test process, on a Unix socket in a temporary folder. One thread
 * accepts, and each client gets its own thread, which reads a single plist request and answers
 * from the configured devices or with a raw reply. A Connect to a device with a reachable endpoint
 * turns the client's socket into a tunnel to it. lock_ guards the settings, the counters and the
 * list of open descriptors, which the destructor shuts down to wake blocked threads before joining
 * them. DeviceTunnel is the device's side, speaking frames.
 */
#include "usb/support/TestMuxd.h"

#include "core/ByteOrder.h"
#include "usb/USBFraming.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <plist/plist.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tandrel::test {

namespace {

// Freeing a node frees its children too, so only root nodes may be held in a Plist.
struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using Plist = std::unique_ptr<void, PlistFree>;

UniqueFd listenOn(const std::string& path) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most one byte less than the array is copied into a zeroed address, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (::bind(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd.get(), 16) != 0)
        return {};
    return fd;
}

UniqueFd connectTo(const std::string& path) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // Failure gives an empty descriptor, which serveClient turns into a refusal.
    if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return {};
    return fd;
}

std::string toXml(const Plist& node) {
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(node.get(), &xml, &length);
    std::string text(xml, length);
    std::free(xml);
    return text;
}

void setReceiveTimeout(int fd, std::chrono::seconds timeout) {
    timeval value{static_cast<time_t>(timeout.count()), 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof(value));
}

} // namespace

// Members are initialised in the order the class declares them, so dir_ must come before path_,
// and path_ before listener_.
TestDevice::TestDevice() : path_((dir_ / "device.sock").string()), listener_(listenOn(path_)) {}

UniqueFd TestDevice::accept(std::chrono::milliseconds timeout) {
    pollfd waiting{listener_.get(), POLLIN, 0};
    // A timeout (0) and an error (-1) both give an empty descriptor.
    if (::poll(&waiting, 1, static_cast<int>(timeout.count())) != 1)
        return {};
    return UniqueFd(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
}

TestMuxd::TestMuxd() : path_((dir_ / "usbmuxd").string()), listener_(listenOn(path_)) {
    // splice(2) has no MSG_NOSIGNAL: a tunnel whose far end has closed must fail with EPIPE, not
    // end the process, as in the programs, which ignore the signal too.
    std::signal(SIGPIPE, SIG_IGN);
    // Started last, when the listener and the state the thread uses are ready.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

// The order matters. Shutting down the open descriptors and the listener wakes threads blocked on
// them. Once the acceptor is joined, nothing adds to threads_. The client threads are joined
// without lock_, because each takes it on its way out and would otherwise deadlock.
TestMuxd::~TestMuxd() {
    std::vector<std::thread> threads;
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
        for (int fd : open_)
            ::shutdown(fd, SHUT_RDWR);
    }
    ::shutdown(listener_.get(), SHUT_RDWR);
    acceptor_.join();
    {
        std::lock_guard guard(lock_);
        threads.swap(threads_);
    }
    for (auto& thread : threads)
        thread.join();
}

void TestMuxd::setDevices(std::vector<TestMuxDevice> devices) {
    std::lock_guard guard(lock_);
    devices_ = std::move(devices);
}

// nullopt restores the normal replies. An empty string is still a raw reply: the client is closed
// without a byte.
void TestMuxd::setRawReply(std::optional<std::string> bytes) {
    std::lock_guard guard(lock_);
    rawReply_ = std::move(bytes);
}

std::uint64_t TestMuxd::lastPortNumber() const {
    std::lock_guard guard(lock_);
    return lastPort_;
}

// Includes listings answered with a raw reply; connectRequests leaves such connects out, because
// serveClient returns before counting them.
int TestMuxd::listRequests() const {
    std::lock_guard guard(lock_);
    return lists_;
}

int TestMuxd::connectRequests() const {
    std::lock_guard guard(lock_);
    return connects_;
}

std::string TestMuxd::packet(const std::string& payload, std::uint32_t tag) {
    std::string bytes;
    // The length includes the 16 header bytes, so an empty payload gives 16 and 100 bytes give
    // 116.
    appendLittleEndian32(bytes, static_cast<std::uint32_t>(payload.size() + 16));
    appendLittleEndian32(bytes, 1);
    appendLittleEndian32(bytes, 8);
    appendLittleEndian32(bytes, tag);
    return bytes + payload;
}

std::string TestMuxd::deviceListReply(const std::vector<TestMuxDevice>& devices) {
    Plist root(plist_new_dict());
    // Setting or appending an item hands it to its container, so these plain pointers are freed
    // along with root.
    plist_t list = plist_new_array();
    for (const auto& device : devices) {
        plist_t entry = plist_new_dict();
        plist_dict_set_item(entry, "DeviceID",
                            plist_new_uint(static_cast<std::uint64_t>(device.deviceID)));
        plist_dict_set_item(entry, "MessageType", plist_new_string("Attached"));
        plist_t properties = plist_new_dict();
        plist_dict_set_item(properties, "ConnectionType",
                            plist_new_string(device.connectionType.c_str()));
        plist_dict_set_item(properties, "DeviceID",
                            plist_new_uint(static_cast<std::uint64_t>(device.deviceID)));
        plist_dict_set_item(properties, "SerialNumber", plist_new_string(device.serial.c_str()));
        plist_dict_set_item(entry, "Properties", properties);
        plist_array_append_item(list, entry);
    }
    plist_dict_set_item(root.get(), "DeviceList", list);
    return packet(toXml(root));
}

void TestMuxd::track(int fd) {
    std::lock_guard guard(lock_);
    // Adding and checking under one lock leaves no gap: either the destructor finds fd in the
    // list, or stopping_ is already seen here.
    open_.push_back(fd);
    if (stopping_)
        ::shutdown(fd, SHUT_RDWR);
}

void TestMuxd::acceptLoop() {
    for (;;) {
        UniqueFd client(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!client)
            return;
        std::lock_guard guard(lock_);
        // A client accepted just before the shutdown is closed here, as the destructor has already
        // gone through open_.
        if (stopping_)
            return;
        open_.push_back(client.get());
        threads_.emplace_back([this, fd = client.release()] {
            // Locals are destroyed in reverse order, so lock_ is released first and the descriptor
            // closes last.
            UniqueFd owned(fd);
            serveClient(fd);
            std::lock_guard guard(lock_);
            std::erase(open_, fd); // before the descriptor closes and its number is reused
        });
    }
}

// Serves one request. Each early return closes the connection with no reply, which the client sees
// as the end of the stream.
void TestMuxd::serveClient(int client) {
    setReceiveTimeout(client, std::chrono::seconds(10));
    auto header = readExactly(16, client);
    if (!std::holds_alternative<std::string>(header))
        return;
    const std::uint32_t length = loadLittleEndian32(std::get<std::string>(header).data());
    // Below 16 the subtraction that follows would wrap: 15 - 16 is 4294967295 in 32 bits.
    if (length < 16 || length > 65536)
        return;
    auto payload = readExactly(length - 16, client);
    if (!std::holds_alternative<std::string>(payload))
        return;
    const auto& xml = std::get<std::string>(payload);
    plist_t parsed = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &parsed);
    Plist request(parsed);
    if (!request)
        return;

    char* type = nullptr;
    plist_get_string_val(plist_dict_get_item(request.get(), "MessageType"), &type);
    std::string messageType = type ? type : "";
    std::free(type);

    // Settings are copied under the lock and used after it, so a slow client cannot block the
    // test's setters.
    std::optional<std::string> raw;
    std::vector<TestMuxDevice> devices;
    {
        std::lock_guard guard(lock_);
        raw = rawReply_;
        devices = devices_;
        if (messageType == "ListDevices")
            ++lists_;
    }
    if (raw) {
        writeAll(*raw, client);
        return;
    }
    if (messageType == "ListDevices") {
        writeAll(deviceListReply(devices), client);
        return;
    }
    if (messageType != "Connect")
        return;

    std::uint64_t id = 0, port = 0;
    plist_get_uint_val(plist_dict_get_item(request.get(), "DeviceID"), &id);
    plist_get_uint_val(plist_dict_get_item(request.get(), "PortNumber"), &port);
    {
        std::lock_guard guard(lock_);
        lastPort_ = port;
        ++connects_;
    }
    auto found = std::find_if(devices.begin(), devices.end(), [&](const TestMuxDevice& d) {
        return static_cast<std::uint64_t>(d.deviceID) == id;
    });
    // No matching device, an empty endpoint and a failed connection all leave this empty and are
    // answered with 3.
    UniqueFd device;
    if (found != devices.end() && !found->endpoint.empty())
        device = connectTo(found->endpoint);
    Plist result(plist_new_dict());
    plist_dict_set_item(result.get(), "MessageType", plist_new_string("Result"));
    plist_dict_set_item(result.get(), "Number", plist_new_uint(device ? 0 : 3));
    // Tunnel bytes may only follow a complete success reply, or the client would read them as part
    // of the packet.
    if (!writeAll(packet(toXml(result)), client).has_value() && device)
        splice(client, std::move(device));
}

// Copies both ways until either side ends, as usbmuxd does for a tunnel.
void TestMuxd::splice(int client, UniqueFd device) {
    // The client is already in open_; the device must be as well, or the destructor could not wake
    // a pump blocked on it.
    track(device.get());
    // Zero means no time limit. The 10 seconds set for the request would otherwise end a tunnel
    // that is merely idle.
    timeval none{0, 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &none, sizeof(none));
    // Through a pipe with splice(2), so the bytes stay in the kernel as they do in usbmuxd's
    // own forwarding loop.
    auto pump = [](int from, int to) {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) == 0) {
            UniqueFd readEnd(pipeFds[0]), writeEnd(pipeFds[1]);
            ::fcntl(writeEnd.get(), F_SETPIPE_SZ, 1 << 20);
            for (;;) {
                ssize_t got =
                    ::splice(from, nullptr, writeEnd.get(), nullptr, 1 << 20, SPLICE_F_MOVE);
                if (got <= 0)
                    break;
                // The pipe is emptied before the next read. If 1000 bytes came in and 600 went
                // out, the loop goes round again for 400.
                while (got > 0) {
                    ssize_t sent = ::splice(readEnd.get(), nullptr, to, nullptr,
                                            static_cast<std::size_t>(got), SPLICE_F_MOVE);
                    if (sent <= 0) {
                        // Marks the failure for the check below; a normal finish leaves got at 0.
                        got = -1;
                        break;
                    }
                    got -= sent;
                }
                if (got < 0)
                    break;
            }
        }
        ::shutdown(to, SHUT_WR);
        ::shutdown(from, SHUT_RD);
    };
    // One direction runs here and the other on its own thread. The join keeps device open until
    // both have finished with its number.
    std::thread upstream(pump, client, device.get());
    pump(device.get(), client);
    upstream.join();
    std::lock_guard guard(lock_);
    // Removed before device closes on return, so the destructor cannot shut down a reused number.
    std::erase(open_, device.get());
}

DeviceTunnel::DeviceTunnel(UniqueFd fd) : fd_(std::move(fd)) {
    setReceiveTimeout(fd_.get(), std::chrono::seconds(10));
}

bool DeviceTunnel::send(const std::string& json) {
    return !writeFrame(json, fd_.get());
}

// Every read error becomes nullopt, so the caller cannot tell a closed tunnel from a bad frame.
std::optional<std::string> DeviceTunnel::receive() {
    auto frame = readFrame(fd_.get());
    if (auto* bytes = std::get_if<std::string>(&frame))
        return *bytes;
    return std::nullopt;
}

// For bytes sent without a length prefix; the caller must know the count.
std::optional<std::string> DeviceTunnel::receiveRaw(std::size_t count) {
    auto bytes = readExactly(count, fd_.get());
    if (auto* got = std::get_if<std::string>(&bytes))
        return *got;
    return std::nullopt;
}

// Waits for the peer. Only the end of the stream gives true; a timeout gives false, and so does a
// byte that arrives, which is consumed.
bool DeviceTunnel::closedByPeer() {
    char byte;
    return ::read(fd_.get(), &byte, 1) == 0;
}

} // namespace tandrel::test
