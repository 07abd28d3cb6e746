/*
 * Asks the kernel over a netlink socket for its listening TCP sockets and names the account behind
 * one. Each public query goes through one helper that joins the IPv4 and IPv6 dumps, where port 0
 * stands for every port. The uid of a chosen listener is then looked up in the account database,
 * and comparisons use this process's effective uid.
 */
#include "core/PortHolder.h"

#include "core/UniqueFd.h"

#include <array>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tandrel {

namespace {

struct Listener {
    std::uint16_t port = 0;
    uid_t uid = 0;
};

// The TCP listeners of one family, on `port` only unless it is 0 (the kernel filters listeners by
// source port itself). False when the table cannot be read.
bool readListeners(int family, std::uint16_t port, std::vector<Listener>& found) {
    UniqueFd fd(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (!fd)
        return false;
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.header.nlmsg_seq = 1;
    message.request.sdiag_family = static_cast<std::uint8_t>(family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    // A bit mask indexed by TCP state, so this one bit leaves out connected sockets.
    message.request.idiag_states = 1u << TCP_LISTEN;
    message.request.id.idiag_sport = htons(port);
    if (::send(fd.get(), &message, sizeof message, 0) != static_cast<ssize_t>(sizeof message))
        return false;
    alignas(nlmsghdr) std::array<char, 32768> buffer;
    // A dump may span several datagrams, so reading goes on until NLMSG_DONE; a receive that fails
    // before it means the table is incomplete.
    for (;;) {
        const ssize_t received = ::recv(fd.get(), buffer.data(), buffer.size(), 0);
        if (received <= 0)
            return false;
        auto* header = reinterpret_cast<const nlmsghdr*>(buffer.data());
        auto left = static_cast<unsigned>(received);
        for (; NLMSG_OK(header, left); header = NLMSG_NEXT(header, left)) {
            if (header->nlmsg_type == NLMSG_DONE)
                return true;
            if (header->nlmsg_type == NLMSG_ERROR)
                return false;
            // A message too short for the struct read below is skipped.
            if (header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                continue;
            const auto& socket = *static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
            const auto listening = ntohs(socket.id.idiag_sport);
            if (port == 0 || listening == port)
                found.push_back({listening, socket.idiag_uid});
        }
    }
}

std::optional<std::vector<Listener>> listeners(std::uint16_t port) {
    std::vector<Listener> found;
    if (!readListeners(AF_INET, port, found))
        return std::nullopt;
    // Without IPv6 in the kernel, the IPv4 table is the whole of it.
    readListeners(AF_INET6, port, found);
    return found;
}

std::string accountName(uid_t uid) {
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> strings;
    // A uid without an entry returns 0 with `found` null, hence both tests. The name points into
    // `strings`, so it is copied into the result before the array goes away.
    if (::getpwuid_r(uid, &entry, strings.data(), strings.size(), &found) == 0 && found)
        return found->pw_name;
    return "uid " + std::to_string(uid);
}

} // namespace

std::optional<PortHolder> PortHolder::find(std::uint16_t port) {
    const auto found = listeners(port);
    if (!found || found->empty())
        return std::nullopt;
    const uid_t self = ::geteuid();
    // The first listener stands unless another uid turns up: for uids 1000 and 0 with self 1000, 0
    // is chosen.
    Listener chosen = found->front();
    for (const auto& listener : *found)
        if (listener.uid != self) {
            chosen = listener;
            break;
        }
    return PortHolder{chosen.uid, accountName(chosen.uid)};
}

std::optional<std::vector<std::uint16_t>> PortHolder::listeningPorts() {
    const auto found = listeners(0);
    if (!found)
        return std::nullopt;
    // Entries are per socket, so a port bound on both IPv4 and IPv6 appears twice.
    std::vector<std::uint16_t> ports;
    for (const auto& listener : *found)
        ports.push_back(listener.port);
    return ports;
}

std::optional<PortHolder> PortHolder::otherAccountOn(std::uint16_t port) {
    auto holder = find(port);
    // find() prefers other accounts, so getting our own uid back means that no other account was
    // found there.
    if (holder && holder->uid == ::geteuid())
        return std::nullopt;
    return holder;
}

} // namespace tandrel
