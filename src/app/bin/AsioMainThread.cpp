/*
 * Queues work on io_ without running it inside the call.
 */
#include "app/bin/AsioMainThread.h"

#include <asio/post.hpp>

namespace tandrel {

void AsioMainThread::post(std::function<void()> work) {
    asio::post(io_, std::move(work));
}

} // namespace tandrel
