#pragma once

#include "folder/FolderListing.h"
#include "services/RevisionProvider.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

namespace tandrel {

// One listing of the folder as every road sends it: the JSON array of its files, written once by
// the one listing writer and only read from then on, so any number of sessions can send it.
struct ListingJson {
    std::string files;
    std::size_t count = 0;
    // Read before the walk began: a change the walk may have missed comes with a later revision,
    // so a client that compares revisions asks again.
    std::uint64_t revision = 0;
};

using SharedListing = std::variant<std::shared_ptr<const ListingJson>, TooManyFiles, ListingError>;

// The listings of one folder. Whoever asks while a listing is being built waits for that build
// instead of starting another, so the folder is read once for all of them and one build runs at a
// time; the listing is freed when the last of them has sent it. Nothing is kept between builds.
// A listing whose JSON array would pass `jsonLimit` bytes, more than the road's largest message
// can hold, is not built: its count alone is given.
class ListingBuilds {
  public:
    ListingBuilds(std::filesystem::path root, RevisionProvider revision, std::size_t jsonLimit);
    ListingBuilds(const ListingBuilds&) = delete;
    ListingBuilds& operator=(const ListingBuilds&) = delete;

    // The listing of the build running now, or of one started on the calling thread when none
    // is; blocks until it is ready.
    SharedListing get();

  private:
    struct Build {
        std::optional<SharedListing> result; // set once, under lock_
        std::condition_variable ready;
    };

    SharedListing build() const;

    const std::filesystem::path root_;
    const RevisionProvider revision_;
    const std::size_t jsonLimit_;
    std::mutex lock_; // guards running_ and every Build's result
    std::shared_ptr<Build> running_;
};

} // namespace tandrel
