#pragma once

#include "core/UniqueFd.h"

#include <optional>
#include <string_view>

namespace tandrel {

// Whether a relative path names a hidden entry on the way: a component that starts with "."
// other than "." and "..". The listing never shows such entries, so no road serves them.
bool hasHiddenComponent(std::string_view relativePath);

// Opens `relativePath` below the directory `rootFd` with `flags` (for reading), one component at
// a time from descriptors, so that nothing renamed or swapped during the walk can lead it out.
//
// Each component is opened with O_PATH | O_NOFOLLOW from the directory before it, and the
// directories walked are kept on a stack, so ".." returns to the descriptor it came from and
// never climbs above the root: such a path names nothing. A link is read from its own
// descriptor and its target walked in its place, at most 40 links per call. An absolute link is
// walked from "/" outside the folder, where nothing is opened for reading, until it reaches the
// root's own directory. A ".." after a missing component takes that component back, as the
// lexical rule for a missing tail does; inside the folder a hidden component names nothing. The
// file is opened last from the directory the walk ended on, with O_NOFOLLOW: a link swapped in
// meanwhile is walked again instead of being followed.
//
// A component the folder does not hold as spelled names the entry of its directory whose name is
// canonically equivalent to it (the same NFC form), if there is one, and the walk goes on with
// that entry's own name; the name as spelled always wins, hidden entries never match. So that a
// path cannot cost a reading of a large directory per component, each directory is read at most
// once per call, and after 64 such lookups in one call a name not spelled as stored names nothing.
//
// Nothing when the path names nothing inside; an empty descriptor when the file it names cannot
// be opened, with errno telling why. The caller checks what was opened (a directory or a FIFO
// opens too).
std::optional<UniqueFd> openBeneath(int rootFd, std::string_view relativePath, int flags);

} // namespace tandrel
