#pragma once

#include "folder/SyncRemoteFile.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

namespace tandrel {

// Why a listing failed: the attributes of one entry could not be read, or a directory could not
// be opened or read for a reason other than permission or its having gone away.
struct ListingError {
    std::error_code code;
    std::filesystem::path entry;
    std::string description() const;
};

using ListingResult = std::variant<std::vector<SyncRemoteFile>, ListingError>;

// Every regular, non-hidden file below `root` whose path is UTF-8 (JSON carries nothing else),
// sorted by the NFC form of its path. A root or subfolder that is missing or not readable is
// left out (an empty list for the root); one that cannot be opened for lack of descriptors or
// memory, or for an I/O error, fails the listing.
ListingResult listFolder(const std::filesystem::path& root);

// Why a listing of `count` files is not sent: it does not fit in one message of the road.
std::string tooManyFilesReason(std::size_t count);

// Why a listing that failed is not sent, for the device: the cause, without the Mac's paths.
std::string listingFailedReason(const ListingError& error);

} // namespace tandrel
