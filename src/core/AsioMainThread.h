#pragma once

#include "core/MainThreadExecutor.h"

#include <asio/io_context.hpp>

namespace tandrel {

// The daemon's main thread: an Asio loop that the caller runs.
class AsioMainThread : public MainThreadExecutor {
  public:
    explicit AsioMainThread(asio::io_context& io) : io_(io) {}
    void post(std::function<void()> work) override;
    void postAfter(std::chrono::milliseconds delay, std::function<void()> work) override;

  private:
    asio::io_context& io_;
};

} // namespace tandrel
