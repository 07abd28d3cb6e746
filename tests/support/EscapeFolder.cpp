/*
 * Lays out a shared folder and its surroundings on disk, so that a test can ask a server for each
 * way out of the folder and look for the secret in the answer. The tree is built once per base:
 * creating a link that already exists throws, so base must be fresh.
 */
#include "support/EscapeFolder.h"

#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tandrel::test {

namespace fs = std::filesystem;

namespace {

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

} // namespace

void buildEscapeFolder(const fs::path& base, const std::string& secret) {
    const auto r = base / "Share";
    write(r / "a.txt", "alpha");
    write(r / "empty", "");
    write(r / "sub/b.txt", "bravo");
    write(base / "secret.txt", secret);
    write(base / "Shared/leak.txt", secret);
    write(base / "x", secret);
    fs::create_symlink("a.txt", r / "in");
    fs::create_symlink("../secret.txt", r / "out");
    fs::create_symlink("..", r / "up");
    // "mid/leak.txt" leaves the folder by its middle component. The target also catches a check by
    // plain text, since ".../Shared/leak.txt" starts with ".../Share".
    fs::create_symlink("../Shared", r / "mid");
    fs::create_symlink("../missing.txt", r / "dangling");
    // Links out and back in written both ways, and a folder outside reached through a link.
    write(base / "Outside/secret.txt", secret);
    // These links store base as it was given, so they are absolute only when base is.
    fs::create_directory_symlink(base / "Outside", r / "dir_out");
    fs::create_symlink(base / "secret.txt", r / "link_out");
    fs::create_directory_symlink(base / "Shared", r / "abs_dir_out");
    fs::create_symlink(r / "a.txt", r / "abs_in");
    fs::create_directory_symlink(r / "sub", r / "abs_dir_in");
    fs::create_directory_symlink("sub", r / "dir_in");
    // Hidden entries inside the folder hold the secret too: they are never listed, so never
    // served.
    write(r / ".env", secret);
    write(r / ".git/config", secret);
    // The hidden part is in the middle here, so looking at the first or last name alone misses it.
    write(r / "a/.hidden/x", secret);
    fs::create_symlink(".env", r / "to_hidden");
    ::mkfifo((r / "fifo").c_str(), 0600);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto path = (r / "sock").string();
    // Strictly less keeps room for the closing zero; a longer path leaves the tree without "sock".
    // The bound name stays on disk after close().
    if (path.size() < sizeof(address.sun_path)) {
        path.copy(address.sun_path, path.size());
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    ::close(s);
}

} // namespace tandrel::test
