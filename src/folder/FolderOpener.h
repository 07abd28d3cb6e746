#pragma once

#include "app/UniqueFd.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace tandrel {

// Opens files below one folder for reading. The folder itself stays open between calls and is
// opened again whenever its path has come to name another directory, so answers always follow
// the path, as resolveFile does. Not thread-safe: one opener per thread or serial queue.
class FolderOpener {
  public:
    explicit FolderOpener(std::filesystem::path root) : root_(std::move(root)) {}

    // Opens what resolveFile(root, relativePath) names, without blocking (a FIFO opens at once):
    // nothing when it names nothing, an empty descriptor when what it names cannot be opened.
    // The caller checks what was opened.
    std::optional<UniqueFd> open(std::string_view relativePath);

    const std::filesystem::path& root() const { return root_; }

  private:
    // The open root, checked against what its path names now; -1 when the path names no folder.
    int currentRoot();

    const std::filesystem::path root_;
    UniqueFd rootFd_;
    dev_t rootDevice_ = 0;
    ino_t rootInode_ = 0;
};

} // namespace tandrel
