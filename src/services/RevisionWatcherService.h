#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace tandrel {

// What the host sees of the folder's revision watcher.
class RevisionWatcherService {
  public:
    virtual ~RevisionWatcherService() = default;
    virtual void setOnRevisionChange(std::function<void(std::uint64_t)> onChange) = 0;
    virtual void start(const std::filesystem::path& folder) = 0;
    virtual void stop() = 0;
    // Read under the watcher's lock.
    virtual std::uint64_t revision() const = 0;
    // Since the last start, some folder could not be watched for the kernel's watch limit.
    virtual bool watchLimitReached() const = 0;
};

} // namespace tandrel
