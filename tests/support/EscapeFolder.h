#pragma once

#include "support/TempDir.h"

#include <filesystem>
#include <string>

namespace tandrel::test {

// Text that only files outside the shared folder hold.
inline const std::string secretText = "TOP-SECRET-OUTSIDE";

// Builds in `base` a shared folder "Share" with plain files ("a.txt" holds "alpha", "sub/b.txt"
// "bravo") and links that stay inside (relative and absolute); links out of it (a file, a
// directory, a middle component, a dangling one, relative and absolute), hidden entries, a FIFO
// and a socket; next to it a file, a folder "Outside" and the sibling "Shared" whose name starts
// with the folder's name. Every file outside, and every hidden one, holds `secret`, so that a
// server that hands out any of its bytes has leaked.
void buildEscapeFolder(const std::filesystem::path& base, const std::string& secret);

// That folder in a temporary folder of its own, with `secretText` as the secret.
class EscapeFolder {
  public:
    EscapeFolder() { buildEscapeFolder(dir.path(), secretText); }
    std::filesystem::path root() const { return dir / "Share"; }
    TempDir dir;
};

} // namespace tandrel::test
