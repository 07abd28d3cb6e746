#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <cstddef>
#include <thread>
#include <vector>

namespace tandrel {

// A few threads on which the file server opens the files of the answers that may wait, away from
// the queue that moves every connection's bytes, so that one slow open (a hostile path, a slow
// disk, a network mount) holds up only its own request. A job runs on whichever thread is free.
class OpenWorkers {
  public:
    explicit OpenWorkers(std::size_t threads);
    // Stops and joins the threads.
    ~OpenWorkers();
    OpenWorkers(const OpenWorkers&) = delete;
    OpenWorkers& operator=(const OpenWorkers&) = delete;

    // Starts the threads; a second call does nothing.
    void start();
    // Stops and joins the threads; jobs not yet run are dropped with the context.
    void stop();
    asio::io_context& context() { return io_; }

  private:
    const std::size_t count_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::vector<std::thread> threads_;
};

} // namespace tandrel
