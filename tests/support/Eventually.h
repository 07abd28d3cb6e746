#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace tandrel::test {

// Polls `done` until it holds or `limit` passes; returns whether it held. For conditions that no
// event announces, such as a peer closing or a file appearing.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace tandrel::test
