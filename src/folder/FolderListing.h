#pragma once

#include "folder/SyncRemoteFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

// A folder whose listing would take more JSON than allowed: how many files it holds. Once the
// limit was passed the walk only counted, keeping nothing and reading no file's attributes.
struct TooManyFiles {
    std::size_t count = 0;
};

// One file of a listing, valid during the call it is handed to.
struct ListedFile {
    std::string_view path;
    std::string_view name;
    std::int64_t size = 0;
    std::int64_t mtime = 0;
};

// A folder read but not yet put in order: its files, a few bytes each, by directory.
class WalkedFolder {
  public:
    struct Tree;
    WalkedFolder(std::unique_ptr<Tree> tree, std::size_t count, std::size_t jsonBytes);
    WalkedFolder(WalkedFolder&&) noexcept;
    WalkedFolder& operator=(WalkedFolder&&) noexcept;
    ~WalkedFolder();

    std::size_t count() const { return count_; }
    // The length of the listing's JSON array as appendRemoteFilesJson writes it.
    std::size_t jsonBytes() const { return jsonBytes_; }

    // Hands every file to `visit` in listing order, freeing each directory once its files are
    // handed out; leaves the folder empty.
    void drain(const std::function<void(const ListedFile&)>& visit);

  private:
    std::unique_ptr<Tree> tree_;
    std::size_t count_ = 0;
    std::size_t jsonBytes_ = 0;
};

using WalkResult = std::variant<WalkedFolder, TooManyFiles, ListingError>;

// Reads every regular, non-hidden file below `root` whose path is UTF-8 (JSON carries nothing
// else). A root or subfolder that is missing or not readable is left out (an empty folder for
// the root); one that cannot be opened for lack of descriptors or memory, or for an I/O error,
// fails the walk. A folder whose JSON array would be longer than `jsonLimit` bytes gives its
// count alone.
WalkResult walkFolder(const std::filesystem::path& root, std::size_t jsonLimit);

using ListingResult = std::variant<std::vector<SyncRemoteFile>, ListingError>;

// The files of walkFolder, sorted by the NFC form of their paths.
ListingResult listFolder(const std::filesystem::path& root);

// Why a listing of `count` files is not sent: it does not fit in one message of the road.
std::string tooManyFilesReason(std::size_t count);

// Why a listing that failed is not sent, for the device: the cause, without the Mac's paths.
std::string listingFailedReason(const ListingError& error);

} // namespace tandrel
