#include "folder/ListingBuilds.h"

#include "folder/RemoteFileJson.h"

#include <new>
#include <system_error>
#include <utility>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tandrel {

namespace {

// A listing this large is worth handing its memory back to the system for.
constexpr std::size_t largeListingBytes = 1 << 20;

// Building a large listing leaves its memory free in malloc's arenas, in the pieces of many
// thousand names and in the heaps of the walk's threads, where glibc keeps it; handing it back
// once the last sender is done keeps the daemon at its idle size.
struct ReleasingDelete {
    void operator()(const ListingJson* listing) const {
        const bool large = listing->files.size() >= largeListingBytes;
        delete listing;
#ifdef __GLIBC__
        if (large)
            ::malloc_trim(0);
#else
        (void)large;
#endif
    }
};

} // namespace

ListingBuilds::ListingBuilds(std::filesystem::path root, RevisionProvider revision)
    : root_(std::move(root)), revision_(std::move(revision)) {}

SharedListing ListingBuilds::get() {
    std::shared_ptr<Build> joined;
    bool builds = false;
    {
        std::lock_guard guard(lock_);
        if (!running_) {
            running_ = std::make_shared<Build>();
            builds = true;
        }
        joined = running_;
    }
    if (builds) {
        auto result = build(); // no lock held while the folder is read
        {
            std::lock_guard guard(lock_);
            joined->result = result;
            running_.reset(); // whoever asks from now on gets a new build
        }
        joined->ready.notify_all();
        return result;
    }
    std::unique_lock guard(lock_);
    joined->ready.wait(guard, [&] { return joined->result.has_value(); });
    return *joined->result;
}

SharedListing ListingBuilds::build() const {
    const std::uint64_t revision = revision_ ? revision_() : 1;
    try {
        auto listing = listFolder(root_);
        if (auto* error = std::get_if<ListingError>(&listing))
            return std::move(*error);
        auto& files = std::get<std::vector<SyncRemoteFile>>(listing);
        std::shared_ptr<ListingJson> json(new ListingJson, ReleasingDelete{});
        json->count = files.size();
        json->revision = revision;
        appendRemoteFilesJson(json->files, files);
        return std::shared_ptr<const ListingJson>(std::move(json));
    } catch (const std::bad_alloc&) {
        return ListingError{std::make_error_code(std::errc::not_enough_memory), root_};
    } catch (const std::exception&) {
        // Whatever ends a build, those waiting for it hear of it rather than wait for ever.
        return ListingError{std::make_error_code(std::errc::io_error), root_};
    }
}

} // namespace tandrel
