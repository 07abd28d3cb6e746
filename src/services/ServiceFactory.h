#pragma once

#include "services/AdvertiserService.h"
#include "services/ControlService.h"
#include "services/DoctorService.h"
#include "services/FileService.h"
#include "services/RevisionWatcherService.h"
#include "services/UsbBridgeService.h"

#include <memory>

namespace tandrel {

// Builds the services the host runs. A factory may return nullptr for a service this build does
// not have; the host then runs without it.
class ServiceFactory {
  public:
    virtual ~ServiceFactory() = default;
    virtual std::shared_ptr<ControlService> makeControlServer(ControlServerConfig config) = 0;
    virtual std::shared_ptr<FileService> makeFileServer(FileServerConfig config) = 0;
    virtual std::shared_ptr<UsbBridgeService> makeUsbBridge(UsbBridgeConfig config) = 0;
    virtual std::shared_ptr<RevisionWatcherService> makeRevisionWatcher() = 0;
    virtual std::shared_ptr<AdvertiserService> makeAdvertiser() = 0;
    virtual std::shared_ptr<DoctorService> makeDoctor(DoctorConfig config) = 0;
};

} // namespace tandrel
