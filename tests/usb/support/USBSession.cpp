#include "usb/support/USBSession.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

namespace tandrel::test {

USBSession::USBSession(const std::filesystem::path& root, USBSessionTimeouts timeouts,
                       std::function<void(std::size_t)> onListingRefused)
    : server_(
          root, "SERVER", [] { return std::uint64_t{1}; }, timeouts) {
    server_.onListingRefused = std::move(onListingRefused);
    int pair[2];
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    tunnel_.emplace(UniqueFd(pair[0]));
    thread_ = std::thread([this, fd = pair[1]] { server_.serve(UniqueFd(fd)); });
}

USBSession::~USBSession() {
    end();
}

void USBSession::end() {
    // Must precede the join, since the session runs until its tunnel closes.
    tunnel_->close();
    // False when the destructor follows an explicit end().
    if (thread_.joinable())
        thread_.join();
}

} // namespace tandrel::test
