#include "http/OpenWorkers.h"

#include "core/ThreadName.h"

namespace tandrel {

OpenWorkers::OpenWorkers(std::size_t threads) : count_(threads), work_(io_.get_executor()) {}

OpenWorkers::~OpenWorkers() {
    stop();
}

void OpenWorkers::start() {
    if (!threads_.empty())
        return;
    for (std::size_t n = 0; n < count_; ++n)
        threads_.emplace_back([this, n] {
            nameThisThread("http-open", n);
            io_.run();
        });
}

void OpenWorkers::stop() {
    io_.stop();
    for (auto& thread : threads_)
        thread.join();
    threads_.clear();
}

} // namespace tandrel
