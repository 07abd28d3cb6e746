#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

namespace tandrel {

// Counts file transfers in flight over HTTP and USB and reports when the count leaves or returns
// to zero. Any thread may call any operation; onChange runs after the lock is released.
class TransferActivity {
  public:
    // Set once by the host before any transfer can start.
    void setOnChange(std::function<void(bool active)> onChange) { onChange_ = std::move(onChange); }

    void begin();
    // Once for every begin(), on every path out of the transfer. An end() at depth 0 (after a
    // reset) leaves the depth at 0 and reports false again.
    void end();
    void reset();

    std::int64_t depth() const;

  private:
    mutable std::mutex lock_;
    std::int64_t depth_ = 0;
    std::function<void(bool)> onChange_;
};

} // namespace tandrel
