#include "app/DefaultServices.h"

#include "control/SyncServer.h"
#include "core/SystemLog.h"
#include "discovery/BonjourAdvertiser.h"
#include "doctor/ConnectionDoctor.h"
#include "folder/FolderRevisionWatcher.h"
#include "http/FileHTTPServer.h"
#include "usb/USBDeviceBridge.h"
#include "usb/USBMuxClient.h"

#include <cstdlib>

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

std::shared_ptr<DoctorService> DefaultServices::makeDoctor(DoctorConfig config) {
    // The same buses and sockets the rest of the process uses, read here once.
    if (const char* bus = std::getenv("DBUS_SYSTEM_BUS_ADDRESS"); bus && *bus)
        config.systemBus = bus;
    config.usbmuxdSocket = USBMuxClient::daemonSocketPath();
    return std::make_shared<ConnectionDoctor>(std::move(config));
}

} // namespace tandrel
