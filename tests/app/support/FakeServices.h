#pragma once

#include "services/ServiceFactory.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tandrel::test {

// Stands in for every service the host builds. It keeps what the host hands over (so a test can
// act as the services), and records what the host asks of each fake in order ("control.start",
// "http.stop", "bonjour.publish 28765 desk rev=1", ...). Main thread only, as the host is.
class FakeServices : public ServiceFactory {
  public:
    // What to build for a service: a recording fake, or nothing (the host runs without it).
    enum class Build { fake, none };
    Build buildControl = Build::fake;
    Build buildFiles = Build::fake;
    Build buildUsb = Build::fake;
    Build buildWatcher = Build::fake;
    Build buildAdvertiser = Build::fake;
    Build buildDoctor = Build::fake;
    // Built instead of the fake watcher and advertiser when set: real ones, for example.
    std::function<std::shared_ptr<RevisionWatcherService>()> realWatcher;
    std::function<std::shared_ptr<AdvertiserService>()> realAdvertiser;
    std::function<std::shared_ptr<DoctorService>(DoctorConfig)> realDoctor;

    // Returned by the fakes' start().
    std::optional<StartFailure> controlFailure;
    std::optional<StartFailure> fileFailure;

    std::vector<std::string> events;
    std::optional<ControlServerConfig> control;
    std::optional<FileServerConfig> files;
    std::optional<UsbBridgeConfig> usb;
    std::filesystem::path watchedFolder;
    // The fake watcher's callback and the revision it reports.
    std::function<void(std::uint64_t)> onRevision;
    std::uint64_t watcherRevision = 1;
    // The fake advertiser's status callback, and what the host gave and asked the fake doctor.
    std::function<void(const AdvertiserStatus&)> onAdvertiserStatus;
    std::optional<DoctorConfig> doctor;
    std::vector<DoctorQuestion> doctorQuestions;
    bool doctorRunning = false;

    std::shared_ptr<ControlService> makeControlServer(ControlServerConfig config) override;
    std::shared_ptr<FileService> makeFileServer(FileServerConfig config) override;
    std::shared_ptr<UsbBridgeService> makeUsbBridge(UsbBridgeConfig config) override;
    std::shared_ptr<RevisionWatcherService> makeRevisionWatcher() override;
    std::shared_ptr<AdvertiserService> makeAdvertiser() override;
    std::shared_ptr<DoctorService> makeDoctor(DoctorConfig config) override;
};

} // namespace tandrel::test
