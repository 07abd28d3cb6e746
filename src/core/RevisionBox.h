#pragma once

#include <cstdint>
#include <mutex>

namespace tandrel {

// The folder revision that listings carry and DNS-SD advertises. Written by the host, read by
// the services from their own threads.
class RevisionBox {
  public:
    std::uint64_t read() const {
        std::lock_guard guard(lock_);
        return value_;
    }
    void write(std::uint64_t revision) {
        std::lock_guard guard(lock_);
        value_ = revision;
    }

  private:
    mutable std::mutex lock_;
    std::uint64_t value_ = 1;
};

} // namespace tandrel
