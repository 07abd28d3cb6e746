#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tandrel::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path makeScratch() {
    std::string pattern = (fs::temp_directory_path() / "tandrel-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    return pattern;
}

void removeScratch() {
    std::error_code ec;
    fs::remove_all(scratchDir(), ec);
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace

const fs::path& scratchDir() {
    static const fs::path dir = [] {
        auto made = makeScratch();
        std::atexit(removeScratch);
        return made;
    }();
    return dir;
}

void clearDir(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::remove_all(entry.path(), ec);
}

void writeFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

const EscapeFixture& escapeFixture() {
    static const EscapeFixture fixture = [] {
        EscapeFixture f{scratchDir() / "fixture", scratchDir() / "fixture" / "Share"};
        fs::create_directories(f.root / "sub");
        fs::create_directories(f.base / "Shared");
        const std::string secret(4096, secretByte);
        writeText(f.base / "secret.txt", secret);
        writeText(f.base / "Shared" / "leak.txt", secret);
        writeText(f.root / "a.txt", "alpha\n");
        writeText(f.root / "a b.txt", "space\n");
        writeText(f.root / "sub" / "b.txt", std::string(3000, 'b'));
        writeText(f.root / ".hidden", "hidden\n");
        writeText(f.root / "empty", "");
        fs::create_symlink("a.txt", f.root / "in");
        fs::create_symlink("../secret.txt", f.root / "out");
        fs::create_symlink("..", f.root / "up");
        fs::create_symlink("../Shared", f.root / "mid");
        fs::create_symlink("../missing.txt", f.root / "dangling");
        fs::create_symlink(f.base / "secret.txt", f.root / "absolute");
        ::mkfifo((f.root / "fifo").c_str(), 0600);
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const auto path = (f.root / "sock").string();
        if (path.size() < sizeof(address.sun_path)) {
            path.copy(address.sun_path, path.size());
            ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        }
        ::close(s);
        return f;
    }();
    return fixture;
}

} // namespace tandrel::fuzz
