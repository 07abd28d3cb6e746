#include "faults/EscapeFolder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tandrel::test {

namespace fs = std::filesystem;

EscapeFolder::EscapeFolder() {
    dir.write("Share/a.txt", "alpha");
    dir.write("Share/sub/b.txt", "bravo");
    dir.write("secret.txt", secretText);
    dir.write("Shared/leak.txt", secretText);
    dir.write("x", secretText);
    const auto r = root();
    fs::create_symlink("a.txt", r / "in");
    fs::create_symlink("../secret.txt", r / "out");
    fs::create_symlink("..", r / "up");
    fs::create_symlink("../Shared", r / "mid");
    fs::create_symlink("../missing.txt", r / "dangling");
    // Links out and back in written both ways, and a folder outside reached through a link.
    dir.write("Outside/secret.txt", secretText);
    fs::create_directory_symlink(dir / "Outside", r / "dir_out");
    fs::create_symlink(dir / "secret.txt", r / "link_out");
    fs::create_directory_symlink(dir / "Shared", r / "abs_dir_out");
    fs::create_symlink(r / "a.txt", r / "abs_in");
    fs::create_directory_symlink(r / "sub", r / "abs_dir_in");
    fs::create_directory_symlink("sub", r / "dir_in");
    // Hidden entries inside the folder hold the secret too: they are never listed, so never
    // served.
    dir.write("Share/.env", secretText);
    dir.write("Share/.git/config", secretText);
    dir.write("Share/a/.hidden/x", secretText);
    fs::create_symlink(".env", r / "to_hidden");
    ::mkfifo((r / "fifo").c_str(), 0600);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto path = (r / "sock").string();
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::close(s);
}

} // namespace tandrel::test
