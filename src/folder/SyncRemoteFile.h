#pragma once

#include <cstdint>
#include <string>

namespace tandrel {

// One entry of a folder listing, as the control and USB protocols send it.
struct SyncRemoteFile {
    std::string path;       // relative to the shared folder, "/"-separated
    std::string name;       // last component
    std::int64_t size = 0;  // bytes
    std::int64_t mtime = 0; // whole seconds since 1970 UTC, truncated toward zero

    bool operator==(const SyncRemoteFile&) const = default;
};

// The JSON of a message with a listing, but for the listing's array: what comes before it and
// what after, so that a listing written once can go out in many messages.
struct JsonAroundFiles {
    std::string head;
    std::string tail;
};

} // namespace tandrel
