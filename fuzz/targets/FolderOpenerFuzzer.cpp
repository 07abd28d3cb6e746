// The folder opener over small trees built from the input: directories, files, links relative
// and absolute, into and out of the folder, hidden names, then paths to open. The oracle is the
// listing's rule: whatever opens as a regular file is one reachable from the folder without a
// link or a hidden name, never a file outside; every such file opens by its own path; and the
// opener (the kernel's one-step resolution first) agrees with the walk alone.
//
// Input: lines of "d PATH" (a directory), "f PATH" (a file), "l PATH TARGET" (a link; a TARGET
// starting with "/" is taken from the scratch folder, which holds "Share", the shared folder,
// and "Outside"), "? PATH" (a path to open).
#include "FuzzSupport.h"
#include "folder/BeneathWalk.h"
#include "folder/FolderOpener.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sys/stat.h>

using namespace tandrel;
namespace fs = std::filesystem;

namespace {

using Identity = std::pair<dev_t, ino_t>;

constexpr std::size_t maxLines = 64;
constexpr int readFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

[[noreturn]] void fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, path.c_str());
    std::abort();
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Makes the directories leading to root/relative, each a real directory below the root; false
// when one of them is something else or the path is not a plain one.
bool makeParents(const fs::path& root, const fs::path& relative) {
    fs::path at = root;
    for (const auto& part : relative.parent_path()) {
        if (part == "." || part == ".." || part.empty())
            return false;
        at /= part;
        struct stat status {};
        if (::lstat(at.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode))
                return false;
        } else if (::mkdir(at.c_str(), 0700) != 0) {
            return false;
        }
    }
    const auto name = relative.filename();
    return !name.empty() && name != "." && name != "..";
}

// What the listing shows: regular files reached without a link or a hidden name.
std::map<Identity, std::string> listedFiles(const fs::path& root) {
    std::map<Identity, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->path().filename().string().starts_with('.')) {
            it.disable_recursion_pending();
            continue;
        }
        struct stat status {};
        if (::lstat(it->path().c_str(), &status) == 0 && S_ISREG(status.st_mode))
            files[{status.st_dev, status.st_ino}] = it->path().lexically_relative(root).string();
    }
    return files;
}

std::optional<Identity> regularFile(const std::optional<UniqueFd>& opened) {
    struct stat status {};
    if (!opened || !*opened || ::fstat(opened->get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return Identity{status.st_dev, status.st_ino};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto base = fuzz::scratchDir() / "opener";
    const auto root = base / "Share";
    fs::create_directories(base);
    fuzz::clearDir(base);
    fs::create_directories(root);
    fs::create_directories(base / "Outside");
    const std::string secret(64, fuzz::secretByte);
    writeText(base / "secret", secret);
    writeText(base / "Outside" / "secret", secret);

    std::vector<std::string> requests;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t lines = 0; !input.empty() && lines < maxLines; ++lines) {
        const auto end = input.find('\n');
        const auto line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.size() < 3 || line[1] != ' ' || line.find('\0') != std::string_view::npos)
            continue;
        const auto rest = line.substr(2);
        if (line[0] == '?') {
            requests.emplace_back(rest);
            continue;
        }
        const auto space = rest.find(' ');
        const fs::path relative = fs::path(rest.substr(0, space)).relative_path();
        if (!makeParents(root, relative))
            continue;
        const auto at = root / relative;
        std::error_code ec;
        if (line[0] == 'd') {
            fs::create_directory(at, ec);
        } else if (line[0] == 'f') {
            if (!fs::exists(fs::symlink_status(at, ec)))
                writeText(at, "inside");
        } else if (line[0] == 'l' && space != std::string_view::npos) {
            const std::string target(rest.substr(space + 1));
            fs::create_symlink(target.starts_with('/') ? base.string() + target : target, at, ec);
        }
    }

    const auto listed = listedFiles(root);
    FolderOpener opener(root);
    const UniqueFd rootFd(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd)
        std::abort();
    for (const auto& path : requests) {
        const auto opened = regularFile(opener.open(path));
        if (opened && !listed.contains(*opened))
            fail("opened a file that is not listed", path);
        // A hidden name is refused as text before any lookup, even one the walk would pass
        // outside the folder on its way back in.
        if (!hasHiddenComponent(path) &&
            opened != regularFile(openBeneath(rootFd.get(), path, readFlags)))
            fail("the kernel and the walk disagree", path);
    }
    // A server that opened nothing would pass the checks above.
    for (const auto& [identity, path] : listed)
        if (regularFile(opener.open(path)) != identity)
            fail("a listed file did not open", path);
    return 0;
}
