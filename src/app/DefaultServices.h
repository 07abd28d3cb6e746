/*
 * Declares the factory that builds the program's concrete services and returns each as a shared
 * pointer to its interface, so a caller holding only a ServiceFactory need not name or include the
 * implementations.
 */
#pragma once

#include "services/ServiceFactory.h"

namespace tandrel {

// Builds the real services of this build.
class DefaultServices : public ServiceFactory {
  public:
    std::shared_ptr<ControlService> makeControlServer(ControlServerConfig config) override;
    std::shared_ptr<FileService> makeFileServer(FileServerConfig config) override;
    std::shared_ptr<UsbBridgeService> makeUsbBridge(UsbBridgeConfig config) override;
    std::shared_ptr<RevisionWatcherService> makeRevisionWatcher() override;
    std::shared_ptr<AdvertiserService> makeAdvertiser() override;
    std::shared_ptr<DoctorService> makeDoctor(DoctorConfig config) override;
};

} // namespace tandrel
