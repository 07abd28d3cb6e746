#pragma once

#include <cstdint>
#include <functional>

namespace tandrel {

// The shared folder's current revision, as the watcher counts it; callable from any thread.
using RevisionProvider = std::function<std::uint64_t()>;

} // namespace tandrel
