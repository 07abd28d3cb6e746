#pragma once

#include "core/LogSink.h"
#include "core/TransferActivity.h"
#include "services/RevisionProvider.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tandrel {

struct UsbBridgeConfig {
    // The shared folder, normalised once by the host (no "." or "..", no trailing "/");
    // the server uses it as given.
    std::filesystem::path root;
    std::string serverId;
    RevisionProvider revision;
    LogSink onLog;
    std::shared_ptr<TransferActivity> transferActivity;
    std::function<void(bool active)> onPathChange;
    // As ControlServerConfig::onListingRefused.
    std::function<void(std::size_t files)> onListingRefused;
    // The usbmuxd socket; empty for the one the environment names, read once when the bridge is
    // made, so that no bridge thread reads the environment.
    std::string muxdSocket;
};

// What the host sees of the USB bridge.
class UsbBridgeService {
  public:
    virtual ~UsbBridgeService() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

} // namespace tandrel
