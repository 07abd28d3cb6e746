/*
 * Runs jobs on threads sharing one io_context, whose work guard keeps them waiting while none is
 * queued.
 */
#include "http/FileWorkers.h"

#include "core/ThreadName.h"

namespace tandrel {

FileWorkers::FileWorkers(std::size_t threads, std::string role)
    : count_(threads), role_(std::move(role)), work_(io_.get_executor()) {}

FileWorkers::~FileWorkers() {
    stop();
}

void FileWorkers::start() {
    if (!threads_.empty())
        return;
    for (std::size_t n = 0; n < count_; ++n)
        threads_.emplace_back([this, n] {
            nameThisThread(role_, n);
            io_.run();
        });
}

void FileWorkers::stop() {
    // Must precede the joins, since work_ keeps run() from returning by itself.
    io_.stop();
    for (auto& thread : threads_)
        thread.join();
    // The destructor's stop() after an explicit one then joins nothing.
    threads_.clear();
}

} // namespace tandrel
