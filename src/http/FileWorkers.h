#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace tandrel {

// A few threads on which the file server does what may wait on a file system (opening the file
// of an answer, reading a body from a network or FUSE mount), away from the queues that move
// every connection's bytes, so that one slow call holds up only its own request. A job runs on
// whichever thread is free.
class FileWorkers {
  public:
    // The threads are named "tdr-<role>-<n>".
    FileWorkers(std::size_t threads, std::string role);
    // Stops and joins the threads.
    ~FileWorkers();
    FileWorkers(const FileWorkers&) = delete;
    FileWorkers& operator=(const FileWorkers&) = delete;

    // Starts the threads; a second call does nothing.
    void start();
    // Stops and joins the threads, once each has finished the job it is in (a call into a file
    // system that hangs holds its thread, and so this, until the call returns); jobs not yet run
    // are dropped with the context.
    void stop();
    asio::io_context& context() { return io_; }

  private:
    const std::size_t count_;
    const std::string role_;
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::vector<std::thread> threads_;
};

} // namespace tandrel
