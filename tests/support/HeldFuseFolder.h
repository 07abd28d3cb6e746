#pragma once

#include "core/UniqueFd.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tandrel::test {

// A folder of a few files served by a FUSE file system of the test's own, which can hold back
// its answers as a network share or a FUSE daemon that hangs would: a file system call into the
// folder then waits until the test lets it go. Lookups and attributes are never cached, so every
// path walk into it asks. Needs root (or CAP_SYS_ADMIN) and /dev/fuse; mount it in a mount
// namespace of the test's own.
class HeldFuseFolder {
  public:
    // Mounts at `mountPoint` (created) a folder holding `files` (name to contents).
    HeldFuseFolder(std::filesystem::path mountPoint, std::map<std::string, std::string> files);
    // Answers what was held, then unmounts.
    ~HeldFuseFolder();
    HeldFuseFolder(const HeldFuseFolder&) = delete;
    HeldFuseFolder& operator=(const HeldFuseFolder&) = delete;

    // Why it could not be mounted; empty once mounted.
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& root() const { return mountPoint_; }

    // From now on every request waits, but those about the file `spared` (its reads, its
    // attributes), which are answered as before; with none spared, every request waits.
    void hold(const std::string& spared = {});
    // Whether a request is waiting, within the deadline.
    bool waitHeld(std::chrono::milliseconds deadline = std::chrono::seconds(30));
    // Answers every request held, and those that come later.
    void release();
    // From now on the file `name` holds only its first `size` bytes, as a file another program
    // cut short.
    void shrink(const std::string& name, std::size_t size);
    // From now on every read of the file `name` fails with EIO, as a disk or a share that errs.
    void failReads(const std::string& name);

  private:
    struct File {
        std::string name;
        std::string contents; // guarded by lock_ once mounted
        bool failing = false; // guarded by lock_
    };

    // The index of the file `name` in files_.
    std::size_t indexOf(const std::string& name) const;
    std::size_t sizeOf(std::size_t index);
    void serve();
    // Answers one request (its bytes as read from the device).
    void answer(const std::vector<char>& request);
    void reply(std::uint64_t unique, int error, const void* data = nullptr, std::size_t size = 0);

    const std::filesystem::path mountPoint_;
    std::vector<File> files_; // node id = index + 2
    std::string failure_;
    UniqueFd device_;
    UniqueFd stop_; // an eventfd
    std::thread thread_;
    std::mutex lock_; // guards the members below
    std::condition_variable changed_;
    bool holding_ = false;
    std::uint64_t spared_ = 0;
    std::vector<std::vector<char>> held_;
};

} // namespace tandrel::test
