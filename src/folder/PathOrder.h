#pragma once

#include "folder/SyncRemoteFile.h"

#include <string_view>
#include <vector>

namespace tandrel {

bool isValidUtf8(std::string_view text);

// Ascending by the NFC form of `path`, code point by code point (byte order of UTF-8), stable.
void sortByNfcPath(std::vector<SyncRemoteFile>& files);

} // namespace tandrel
