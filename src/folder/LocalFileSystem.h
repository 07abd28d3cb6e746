#pragma once

namespace tandrel {

// Whether what `descriptor` is open on lives on a file system of a local disk or of memory, whose
// lookups of cached names and reads never wait on a server or a daemon. Any other (NFS, SMB,
// FUSE, ...), or one that cannot be told, is kept off the threads that must not wait.
bool onLocalFileSystem(int descriptor);

} // namespace tandrel
