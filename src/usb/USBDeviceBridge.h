#pragma once

#include "core/ThreadStarter.h"
#include "services/UsbBridgeService.h"
#include "usb/USBFileServer.h"
#include "usb/USBMuxClient.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>

namespace tandrel {

// Polls usbmuxd for cabled devices and keeps one file-server session running per device, each on
// a thread of its own. A running session holds the bridge until it ends; everything else holds
// it weakly.
class USBDeviceBridge : public UsbBridgeService,
                        public std::enable_shared_from_this<USBDeviceBridge> {
  public:
    static constexpr std::chrono::milliseconds firstPoll{400};
    static constexpr std::chrono::milliseconds pollInterval{800};

    // startThread starts each device's session thread; a failure leaves that device for a later
    // poll.
    static std::shared_ptr<USBDeviceBridge> create(UsbBridgeConfig config,
                                                   USBSessionTimeouts timeouts = {},
                                                   ThreadStarter startThread = {});
    ~USBDeviceBridge() override;

    void start() override;
    // Stops polling and forgets the active devices; running sessions end by themselves.
    void stop() override;

  private:
    struct PollLoop;

    USBDeviceBridge(UsbBridgeConfig config, USBSessionTimeouts timeouts, ThreadStarter startThread);
    void arm(std::uint64_t generation, bool first);
    void poll();
    void startSession(const Device& device);
    void runSession(std::int64_t deviceID);
    void endSession(std::int64_t deviceID);
    void log(const std::string& line) const { writeLog(onLog_, line); }

    std::shared_ptr<PollLoop> loop_;
    // Bumped by start() and stop(); a timer armed under an older value does nothing.
    std::atomic<std::uint64_t> generation_{0};

    std::mutex sessionLock_;
    std::set<std::int64_t> activeDeviceIDs_; // guarded by sessionLock_
    bool polling_ = false;                   // guarded by sessionLock_

    const std::filesystem::path rootURL_;
    const std::string serverID_;
    const RevisionProvider revision_;
    const LogSink onLog_;
    const std::function<void(bool)> onPathChange_;
    const std::function<void(std::size_t)> onListingRefused_;
    const std::shared_ptr<TransferActivity> transferActivity_;
    const std::string muxdSocket_;
    const USBSessionTimeouts timeouts_;
    const ThreadStarter startThread_;
};

} // namespace tandrel
