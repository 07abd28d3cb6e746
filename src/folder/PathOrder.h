#pragma once

#include "folder/SyncRemoteFile.h"

#include <vector>

namespace tandrel {

// Ascending by the NFC form of `path`, code point by code point (byte order of UTF-8), stable.
void sortByNfcPath(std::vector<SyncRemoteFile>& files);

} // namespace tandrel
