/*
 * Measures what watching a tree of 100,000 files costs and how soon a change in it becomes visible
 * through Avahi. The tree is built first, then the watcher's revision callback is tied to the
 * advertiser, and only then is the watcher started, with time and resident memory taken around
 * that call. Once revision 1 can be seen in avahi-browse, one file in the last folder is changed
 * and the wait for revision 2 is timed. A revision that does not appear makes the exit status 1,
 * while a missed goal is only visible in the printed figures.
 */
#include "discovery/BonjourAdvertiser.h"
#include "folder/FolderRevisionWatcher.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int fanOut = 10;            // 10 x 10 x 10 = 1,000 folders
constexpr int filesPerFolder = 100;   // 100,000 files
constexpr std::uint16_t port = 40123; // advertised only, never bound

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes the number from the VmRSS line: substr(6) drops the label, and stol skips the blanks and
// stops at the unit, so "VmRSS:  5120 kB" gives 5120. Without such a line the result is 0.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// Counts the watches of the process's inotify instances.
int inotifyWatches() {
    int count = 0;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // A descriptor whose link cannot be read yields an empty path and is skipped like any
        // other that is not inotify.
        if (fs::read_symlink(fd.path(), error).string() != "anon_inode:inotify")
            continue;
        std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
        // The kernel lists each watch on a line of its own in fdinfo, so every matching line adds
        // 1.
        for (std::string line; std::getline(info, line);)
            count += line.rfind("inotify wd:", 0) == 0;
    }
    return count;
}

// Only the third level holds files; the 10 + 100 folders above it are not part of the 1,000. The
// result is the last folder made, d9/d9/d9. In a folder that already holds such a tree, the files
// are written anew.
fs::path buildTree(const fs::path& root) {
    fs::path deepest;
    for (int a = 0; a < fanOut; ++a)
        for (int b = 0; b < fanOut; ++b)
            for (int c = 0; c < fanOut; ++c) {
                deepest = root / ("d" + std::to_string(a)) / ("d" + std::to_string(b)) /
                          ("d" + std::to_string(c));
                fs::create_directories(deepest);
                // The unnamed stream is closed at the end of the statement, so the tree needs just
                // one open file at a time.
                for (int f = 0; f < filesPerFolder; ++f)
                    std::ofstream(deepest / ("file" + std::to_string(f) + ".txt")) << f;
            }
    return deepest;
}

bool advertised(std::uint64_t revision) {
    // The quotes belong to the search text: without the closing one, rev=1 would also match
    // rev=10.
    const std::string wanted = "\"rev=" + std::to_string(revision) + "\"";
    FILE* pipe = ::popen("avahi-browse --resolve --parsable --terminate --cache _tandrel._tcp "
                         "2>/dev/null",
                         "r");
    if (!pipe)
        return false;
    std::string output;
    std::array<char, 4096> chunk;
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe))
        output.append(chunk.data(), n);
    ::pclose(pipe);
    return output.find(wanted) != std::string::npos;
}

// The deadline is checked between attempts only, so a slow avahi-browse can overrun it. A time
// measured through this function includes the run of the tool and up to one pause.
bool waitAdvertised(std::uint64_t revision, std::chrono::seconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        if (advertised(revision))
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const bool temporary = argc < 2;
    fs::path root;
    if (temporary) {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which then
        // holds the real path.
        std::string pattern = (fs::temp_directory_path() / "tandrel-watch-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return 1;
        root = pattern;
    } else {
        root = argv[1];
    }
    std::cout << "building " << fanOut * fanOut * fanOut * filesPerFolder << " files in "
              << fanOut * fanOut * fanOut << " folders under " << root << "\n";
    const fs::path deepest = buildTree(root);

    auto watcher = tandrel::FolderRevisionWatcher::create(
        [](const std::string& line) { std::cout << "watcher: " << line << "\n"; });
    tandrel::BonjourAdvertiser advertiser;
    advertiser.setOnLog(
        [](const std::string& line) { std::cout << "advertiser: " << line << "\n"; });
    // The host's applyRevision, without the host.
    watcher->setOnRevisionChange([&advertiser](std::uint64_t r) { advertiser.updateRevision(r); });

    const long before = residentKiB();
    const auto startBegin = Clock::now();
    watcher->start(root);
    const auto startTime = Clock::now() - startBegin;
    const long after = residentKiB();
    std::printf("start: %.1f ms (goal < 1000 ms)\n", milliseconds(startTime));
    std::printf("memory: %ld KiB resident growth, %d inotify watches (kernel side ~1 KiB each)\n",
                after - before, inotifyWatches());

    advertiser.publish(port, "Tandrel", watcher->revision());
    int status = 0;
    // Waiting for the first revision keeps the initial publication of the service out of the time
    // measured below.
    if (!waitAdvertised(1, 10s)) {
        std::cout << "rev=1 never appeared in avahi-browse (is an avahi-daemon running?)\n";
        status = 1;
    } else {
        // The clock starts before the write, and the unnamed stream is flushed and closed before
        // polling begins.
        const auto writeTime = Clock::now();
        std::ofstream(deepest / "file0.txt", std::ios::app) << "changed";
        if (waitAdvertised(2, 10s)) {
            std::printf("write to avahi-browse: %.0f ms (goal < 1000 ms)\n",
                        milliseconds(Clock::now() - writeTime));
        } else {
            std::cout << "rev=2 never appeared in avahi-browse\n";
            status = 1;
        }
    }
    // The callback holds a reference to `advertiser`, which is declared after `watcher` and so
    // destroyed before it; hence the watcher is stopped first. A temporary tree is deleted only
    // after that, and a folder named on the command line is kept.
    watcher->stop();
    advertiser.withdraw();
    if (temporary)
        fs::remove_all(root);
    return status;
}
