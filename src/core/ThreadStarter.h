#pragma once

#include <functional>
#include <thread>

namespace tandrel {

// Starts a thread that runs `body`, or throws std::system_error as std::thread does when the
// system has no thread to give. Empty means a plain std::thread; tests make it fail.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;

} // namespace tandrel
