#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace tandrel {

// What a client of the local control socket checks before it believes the other end. Without
// XDG_RUNTIME_DIR the socket's folder is under /tmp, where another user can make it before the
// instance starts and answer in its place: with a made-up pairing code, or "removed" for a device
// that was not. So a client goes only through a folder of this user that no one else may enter,
// and talks only to a server that runs as this user.

// Why the socket folder `folder` is not to be trusted: it is a link, another user's, or open to
// others (not 0700). Nothing when it may be used, or when it cannot be looked at: then nothing can
// connect through it either.
std::optional<std::string> untrustedControlFolder(const std::filesystem::path& folder);

// Why the server at the other end of the connected `socket` is not to be trusted; nothing when
// it runs as this user.
std::optional<std::string> untrustedControlServer(int socket);

// The user the other end of a connected local socket runs as: for a client, the user that
// listened. Nothing when the system cannot tell.
std::optional<uid_t> peerUser(int socket);

} // namespace tandrel
