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
constexpr std::size_t largeListingFiles = 10'000;

// Hands the memory a large walk or listing left free in malloc's arenas (in the pieces of many
// thousand names, in the heaps of the walk's threads) back to the system, where glibc would keep
// it: the daemon stays at its idle size between listings.
void releaseFreeMemory() {
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

struct ReleasingDelete {
    void operator()(const ListingJson* listing) const {
        const bool large = listing->count >= largeListingFiles;
        delete listing;
        if (large)
            releaseFreeMemory();
    }
};

} // namespace

ListingBuilds::ListingBuilds(std::filesystem::path root, RevisionProvider revision,
                             std::size_t jsonLimit)
    : root_(std::move(root)), revision_(std::move(revision)), jsonLimit_(jsonLimit) {}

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
        auto walked = walkFolder(root_, jsonLimit_);
        if (auto* error = std::get_if<ListingError>(&walked))
            return std::move(*error);
        if (auto* tooMany = std::get_if<TooManyFiles>(&walked)) {
            if (tooMany->count >= largeListingFiles)
                releaseFreeMemory();
            return *tooMany;
        }
        auto& folder = std::get<WalkedFolder>(walked);
        std::shared_ptr<ListingJson> json(new ListingJson, ReleasingDelete{});
        json->count = folder.count();
        json->revision = revision;
        // Written once, in place, in the room measured by the walk; each directory is freed as
        // soon as its files are written.
        std::string& out = json->files;
        out.reserve(folder.jsonBytes());
        out += '[';
        folder.drain([&](const ListedFile& file) {
            if (out.size() > 1)
                out += ',';
            appendRemoteFileJson(out, file.path, file.name, file.size, file.mtime);
        });
        out += ']';
        return std::shared_ptr<const ListingJson>(std::move(json));
    } catch (const std::bad_alloc&) {
        return ListingError{std::make_error_code(std::errc::not_enough_memory), root_};
    } catch (const std::exception&) {
        // Whatever ends a build, those waiting for it hear of it rather than wait for ever.
        return ListingError{std::make_error_code(std::errc::io_error), root_};
    }
}

} // namespace tandrel
