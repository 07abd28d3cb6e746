/*
 * Gives the fuzz targets one scratch folder per process and a fixture folder built inside it. Both
 * are made on first use, by function-local statics, so a target that asks for neither touches no
 * disk. escapeFixture() calls scratchDir() itself, so callers need no set-up order.
 */
#include "FuzzSupport.h"

#include "support/EscapeFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace tandrel::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path makeScratch() {
    // mkdtemp replaces the six X characters in place, so it needs this writable string, which then
    // holds the real path.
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
    // A folder that cannot be opened gives an empty loop here, because the error goes to ec.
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
        test::buildEscapeFolder(f.base, std::string(4096, secretByte));
        return f;
    }();
    return fixture;
}

} // namespace tandrel::fuzz
