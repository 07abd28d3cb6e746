#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace tandrel::test {

// Text that only files outside the shared folder hold.
inline const std::string secretText = "TOP-SECRET-OUTSIDE";

// A shared folder "Share" with two plain files and links that stay inside (relative and
// absolute); links out of it (a file, a directory, a middle component, a dangling one, relative
// and absolute), hidden entries holding the secret, a FIFO and a socket; next to it a secret
// file, a folder "Outside" and the sibling "Shared" whose name starts with the folder's name.
class EscapeFolder {
  public:
    EscapeFolder();
    std::filesystem::path root() const { return dir / "Share"; }
    TempDir dir;
};

} // namespace tandrel::test
