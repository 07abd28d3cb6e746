/*
 * Gives a client two checks around its connect: the folder's type, owner and mode before it, and
 * the user the kernel records for the peer after it.
 */
#include "app/LocalControlTrust.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel {

std::optional<std::string> untrustedControlFolder(const std::filesystem::path& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0)
        return std::nullopt;
    // lstat reports a link itself, so even a link to a private folder fails S_ISDIR. The mask
    // ignores the setgid and sticky bits: 02700 passes, 0750 is refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 0777) != 0700)
        return folder.string() +
               " is not a folder owned by this user with mode 0700; the control socket in it is "
               "not trusted.";
    return std::nullopt;
}

std::optional<std::string> untrustedControlServer(int socket) {
    const auto peer = peerUser(socket);
    if (!peer)
        return std::string("The control socket's server cannot be identified; it is not trusted.");
    if (*peer != ::getuid())
        return "The control socket is served by user " + std::to_string(*peer) +
               ", not by this user; it is not trusted.";
    return std::nullopt;
}

std::optional<uid_t> peerUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return std::nullopt;
    return peer.uid;
}

} // namespace tandrel
