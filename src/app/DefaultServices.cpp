#include "app/DefaultServices.h"

#include "control/SyncServer.h"
#include "core/SystemLog.h"
#include "discovery/BonjourAdvertiser.h"
#include "folder/FolderRevisionWatcher.h"
#include "http/FileHTTPServer.h"
#include "usb/USBDeviceBridge.h"

namespace tandrel {

std::shared_ptr<ControlService> DefaultServices::makeControlServer(ControlServerConfig config) {
    return std::make_shared<SyncServer>(std::move(config));
}

std::shared_ptr<FileService> DefaultServices::makeFileServer(FileServerConfig config) {
    return std::make_shared<FileHTTPServer>(std::move(config));
}

std::shared_ptr<UsbBridgeService> DefaultServices::makeUsbBridge(UsbBridgeConfig config) {
    return USBDeviceBridge::create(std::move(config));
}

std::shared_ptr<RevisionWatcherService> DefaultServices::makeRevisionWatcher() {
    // The watcher's own notices (a full kernel queue, the watch limit) go to the system log.
    return FolderRevisionWatcher::create(
        [](const std::string& line) { SystemLog::write(LogLevel::info, line); });
}

std::shared_ptr<AdvertiserService> DefaultServices::makeAdvertiser() {
    return std::make_shared<BonjourAdvertiser>();
}

} // namespace tandrel
