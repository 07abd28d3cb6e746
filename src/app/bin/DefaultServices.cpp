/*
 * Answers every request for a service with nullptr and drops the configuration passed in, so a
 * host built on this factory gets no server, bridge, watcher or advertiser from it.
 */
#include "app/bin/DefaultServices.h"

namespace tandrel {

std::shared_ptr<ControlService> DefaultServices::makeControlServer(ControlServerConfig) {
    return nullptr;
}

std::shared_ptr<FileService> DefaultServices::makeFileServer(FileServerConfig) {
    return nullptr;
}

std::shared_ptr<UsbBridgeService> DefaultServices::makeUsbBridge(UsbBridgeConfig) {
    return nullptr;
}

std::shared_ptr<RevisionWatcherService> DefaultServices::makeRevisionWatcher() {
    return nullptr;
}

std::shared_ptr<AdvertiserService> DefaultServices::makeAdvertiser() {
    return nullptr;
}

} // namespace tandrel
