#pragma once

#include "usb/USBFileServer.h"
#include "usb/support/TestMuxd.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tandrel::test {

// One USB file server session over a socket pair, as the tunnel from a device would be: the test
// speaks through tunnel(); the session runs on a thread of its own until the tunnel closes.
class USBSession {
  public:
    explicit USBSession(const std::filesystem::path& root,
                        USBSessionTimeouts timeouts = {std::chrono::seconds(5),
                                                       std::chrono::seconds(5)},
                        std::function<void(std::size_t)> onListingRefused = {});
    ~USBSession();
    USBSession(const USBSession&) = delete;
    USBSession& operator=(const USBSession&) = delete;

    DeviceTunnel& tunnel() { return *tunnel_; }
    // Closes the tunnel and waits for the session to end.
    void end();

  private:
    USBFileServer server_;
    std::optional<DeviceTunnel> tunnel_;
    std::thread thread_;
};

} // namespace tandrel::test
