/*
 * Talks to the usbmuxd daemon over a Unix socket, one request and one reply per socket, each an
 * XML property list behind a 16-byte little-endian header. listDevices and connect both open the
 * socket, build a dictionary and pass it to exchange, then pick values out of the reply with
 * helpers that check a node's type before reading it. After a successful connect the same socket
 * stops carrying property lists and becomes the tunnel.
 */
#include "usb/USBMuxClient.h"

#include "core/ByteOrder.h"
#include "usb/USBFraming.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <plist/plist.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace tandrel {

namespace {

// Freeing the root frees the whole tree. Nodes found through dictItem or an array are borrowed
// from it and must not be freed or kept longer than the root.
struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using Plist = std::unique_ptr<void, PlistFree>;

struct CFree {
    void operator()(char* text) const { std::free(text); }
};

// Four 32-bit fields. The length in the first one counts these 16 bytes as well as the property
// list.
constexpr std::uint32_t headerLength = 16;
constexpr std::uint32_t plistMessage = 8;
constexpr std::uint32_t requestTag = 1;
constexpr std::chrono::seconds daemonTimeout{5};

std::variant<UniqueFd, MuxError> openDaemonSocket(const std::string& path) {
    sockaddr_un address{};
    // The path needs room for its closing NUL. The empty path that daemonSocketPath returns for an
    // unsupported address also ends here, as a socket error.
    if (path.empty() || path.size() + 1 > sizeof(address.sun_path))
        return MuxError::socket();
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd)
        return MuxError::socket();
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return MuxError::socket();
    // A daemon that stops answering must not hold the poll queue forever. A tunnel's user sets
    // its own time-outs.
    timeval limit{static_cast<time_t>(daemonTimeout.count()), 0};
    ::setsockopt(fd.get(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    ::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
    return fd;
}

std::optional<MuxError> sendPlist(const Plist& dict, int fd) {
    char* xml = nullptr;
    std::uint32_t xmlLength = 0;
    plist_to_xml(dict.get(), &xml, &xmlLength);
    // plist_to_xml hands over a buffer that the caller must free; owning it at once covers each
    // return below.
    std::unique_ptr<char, CFree> owned(xml);
    if (!xml)
        return MuxError::unreadablePlist();
    std::string packet;
    packet.reserve(headerLength + xmlLength);
    // 300 bytes of XML are announced as 316.
    appendLittleEndian32(packet, headerLength + xmlLength);
    appendLittleEndian32(packet, 1);
    appendLittleEndian32(packet, plistMessage);
    appendLittleEndian32(packet, requestTag);
    packet.append(xml, xmlLength);
    if (writeAll(packet, fd))
        return MuxError::socket();
    return std::nullopt;
}

std::variant<Plist, MuxError> receivePlist(int fd) {
    auto header = readExactly(headerLength, fd);
    if (!std::holds_alternative<std::string>(header))
        return MuxError::socket();
    std::uint32_t length = loadLittleEndian32(std::get<std::string>(header).data());
    // Must come before the subtraction below, which is unsigned: a length of 10 would wrap to
    // 4294967290 bytes.
    if (length < headerLength)
        return MuxError::protocolFailure("short packet");
    // The limit includes the header, so a packet of exactly maxReplyLength passes.
    if (length > USBMuxClient::maxReplyLength)
        return MuxError::protocolFailure("packet too long");
    auto payload = readExactly(length - headerLength, fd);
    if (!std::holds_alternative<std::string>(payload))
        return MuxError::socket();
    const auto& bytes = std::get<std::string>(payload);
    plist_t parsed = nullptr;
    // A reply of a bare header has nothing to parse; `parsed` stays null and the result is
    // unreadablePlist.
    if (!bytes.empty())
        plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &parsed);
    Plist root(parsed);
    if (!root)
        return MuxError::unreadablePlist();
    if (plist_get_node_type(root.get()) != PLIST_DICT)
        return MuxError::protocolFailure("expected plist dict");
    return root;
}

std::variant<Plist, MuxError> exchange(const Plist& request, int fd) {
    if (auto failure = sendPlist(request, fd))
        return *failure;
    return receivePlist(fd);
}

std::optional<std::int64_t> integerValue(plist_t node) {
    if (!node || plist_get_node_type(node) != PLIST_UINT)
        return std::nullopt;
    std::uint64_t value = 0;
    plist_get_uint_val(node, &value);
    // An ID of 2^63 or more turns negative here; connect casts it back to the same 64 bits before
    // sending it.
    return static_cast<std::int64_t>(value);
}

// A number of another kind (real or boolean), converted.
std::optional<std::int64_t> numberValue(plist_t node) {
    if (!node)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_UINT:
        return integerValue(node);
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        // Written as a negation so that NaN is refused too. The bounds lie just inside the 64-bit
        // range, which keeps the cast defined: 3.7 becomes 3 and 1e19 gives nothing.
        if (!(value > -9.2e18 && value < 9.2e18))
            return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    case PLIST_BOOLEAN: {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value ? 1 : 0;
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::string> stringValue(plist_t node) {
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    // The copying getter asserts on a string holding a NUL byte, which a daemon's reply may
    // carry; such a string ends at its first NUL here.
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return text ? std::string(text, ::strnlen(text, static_cast<std::size_t>(length)))
                : std::string();
}

// Accepts null and nodes of other types, so that a lookup can be applied to the result of another
// without a check between them.
plist_t dictItem(plist_t dict, const char* key) {
    if (!dict || plist_get_node_type(dict) != PLIST_DICT)
        return nullptr;
    return plist_dict_get_item(dict, key);
}

std::optional<Device> parseDevice(plist_t element) {
    if (plist_get_node_type(element) != PLIST_DICT)
        return std::nullopt;
    plist_t properties = dictItem(element, "Properties");
    // Without a "Properties" dictionary the entry itself is searched, so flat entries are
    // understood as well.
    if (!properties || plist_get_node_type(properties) != PLIST_DICT)
        properties = element;
    // An integer in either place wins over a number of another kind: with a real 3.0 in the entry
    // and an integer 7 in its properties, the ID is 7.
    std::optional<std::int64_t> id = integerValue(dictItem(element, "DeviceID"));
    if (!id)
        id = integerValue(dictItem(properties, "DeviceID"));
    if (!id)
        id = numberValue(dictItem(element, "DeviceID"));
    if (!id)
        id = numberValue(dictItem(properties, "DeviceID"));
    // A device without an ID cannot be named in a Connect request; parseDeviceList skips it and
    // keeps the others.
    if (!id)
        return std::nullopt;
    return Device{*id, stringValue(dictItem(properties, "SerialNumber")).value_or(""),
                  stringValue(dictItem(properties, "ConnectionType")).value_or("USB")};
}

// A reply without a "DeviceList" array counts as no devices attached, not as an error.
std::vector<Device> parseDeviceList(plist_t reply) {
    std::vector<Device> devices;
    plist_t list = dictItem(reply, "DeviceList");
    if (!list || plist_get_node_type(list) != PLIST_ARRAY)
        return devices;
    std::uint32_t count = plist_array_get_size(list);
    for (std::uint32_t i = 0; i < count; ++i)
        if (auto device = parseDevice(plist_array_get_item(list, i)))
            devices.push_back(std::move(*device));
    return devices;
}

} // namespace

std::string MuxError::description() const {
    switch (kind) {
    case Kind::protocolFailure:
        return "usbmuxd: " + detail;
    case Kind::connectFailed:
        return "USB connect failed (" + std::to_string(number) +
               "). Is Tandrel open on the device?";
    case Kind::socket:
        return "Could not connect to usbmuxd.";
    case Kind::unreadablePlist:
        return "usbmuxd: unreadable property list";
    }
    return {};
}

namespace USBMuxClient {

std::string daemonSocketPath() {
    const char* configured = std::getenv("USBMUXD_SOCKET_ADDRESS");
    // A variable that is set but empty counts as not set.
    if (!configured || !*configured)
        return "/var/run/usbmuxd";
    std::string_view value(configured);
    constexpr std::string_view unixPrefix = "UNIX:";
    // Only local sockets are supported; any other form names nothing this client can reach.
    if (value.substr(0, unixPrefix.size()) != unixPrefix)
        return {};
    return std::string(value.substr(unixPrefix.size()));
}

std::variant<std::vector<Device>, MuxError> listDevices(const std::string& socketPath) {
    auto opened = openDaemonSocket(socketPath);
    if (auto* failure = std::get_if<MuxError>(&opened))
        return *failure;
    UniqueFd fd = std::move(std::get<UniqueFd>(opened));

    Plist request(plist_new_dict());
    // The dictionary takes over the new node, so freeing the request frees it too.
    plist_dict_set_item(request.get(), "MessageType", plist_new_string("ListDevices"));
    auto reply = exchange(request, fd.get());
    if (auto* failure = std::get_if<MuxError>(&reply))
        return *failure;
    // Each Device holds copies of its strings, so the reply may be freed on return.
    return parseDeviceList(std::get<Plist>(reply).get());
}

std::vector<Device> usbDevices(const std::vector<Device>& from) {
    std::vector<Device> attached;
    for (const auto& device : from)
        if (strcasecmp(device.connectionType.c_str(), "USB") == 0)
            attached.push_back(device);
    return attached;
}

std::variant<UniqueFd, MuxError> connect(std::int64_t deviceID, std::uint16_t port,
                                         const std::string& socketPath) {
    auto opened = openDaemonSocket(socketPath);
    if (auto* failure = std::get_if<MuxError>(&opened))
        return *failure;
    UniqueFd fd = std::move(std::get<UniqueFd>(opened));

    // The daemon reads the port in network byte order.
    const std::uint16_t swapped = toNetworkOrder16(port);
    // On a little-endian host port 1234 (0x04D2) goes out as the number 53764 (0xD204).
    Plist request(plist_new_dict());
    plist_dict_set_item(request.get(), "MessageType", plist_new_string("Connect"));
    plist_dict_set_item(request.get(), "DeviceID",
                        plist_new_uint(static_cast<std::uint64_t>(deviceID)));
    plist_dict_set_item(request.get(), "PortNumber", plist_new_uint(swapped));
    auto reply = exchange(request, fd.get());
    if (auto* failure = std::get_if<MuxError>(&reply))
        return *failure;
    plist_t number = dictItem(std::get<Plist>(reply).get(), "Number");
    // A "Number" that is missing or not numeric becomes -1 and is reported as a failed connect;
    // only 0 opens the tunnel.
    std::int64_t result = integerValue(number).value_or(numberValue(number).value_or(-1));
    if (result != 0)
        return MuxError::connectFailed(result);
    // receivePlist read exactly the announced length, so bytes the device has already sent are
    // still in the socket for the caller. The daemon time-outs set at opening are still in force
    // on it.
    return fd;
}

} // namespace USBMuxClient

} // namespace tandrel
