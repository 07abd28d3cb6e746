#pragma once

#include "app/LogSink.h"
#include "app/TransferActivity.h"
#include "pairing/PairingTypes.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

// What AppState sees of each service: construction values, start, stop and the few operations it
// calls. The services themselves live in their subsystems; ServiceFactory builds them.
namespace tandrel {

using RevisionProvider = std::function<std::uint64_t()>;

// Starts a thread that runs `body`, or throws std::system_error as std::thread does when the
// system has no thread to give. Empty means a plain std::thread; tests make it fail.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;

class ControlService {
  public:
    virtual ~ControlService() = default;
    // The failure's user-facing description, or nothing once listening.
    virtual std::optional<std::string> start() = 0;
    virtual void stop() = 0;
    // Ends every open session authenticated as this client id.
    virtual void dropLiveSession(const std::string& clientId) = 0;
};

class FileService {
  public:
    virtual ~FileService() = default;
    virtual std::optional<std::string> start() = 0;
    virtual void stop() = 0;
    // Ends every request in flight that authenticated as this client id.
    virtual void dropClient(const std::string& clientId) { static_cast<void>(clientId); }
};

class UsbBridgeService {
  public:
    virtual ~UsbBridgeService() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

class RevisionWatcherService {
  public:
    virtual ~RevisionWatcherService() = default;
    virtual void setOnRevisionChange(std::function<void(std::uint64_t)> onChange) = 0;
    virtual void start(const std::filesystem::path& folder) = 0;
    virtual void stop() = 0;
    // Read under the watcher's lock.
    virtual std::uint64_t revision() const = 0;
};

class AdvertiserService {
  public:
    virtual ~AdvertiserService() = default;
    virtual void setOnLog(LogSink onLog) = 0;
    virtual void publish(std::uint16_t port, const std::string& name, std::uint64_t revision) = 0;
    // Sets the TXT record of the published service; does nothing when none is published.
    virtual void updateRevision(std::uint64_t revision) = 0;
    virtual void withdraw() = 0;
};

struct ControlServerConfig {
    std::filesystem::path root;
    std::uint16_t port = 0;
    std::string serverId;
    std::string serverName;
    PairingGate pairing;
    RevisionProvider revision;
    LogSink onLog;
    std::function<void()> onClientsChanged;
    // A problem with the shared folder that the user should see (a listing refused as too large),
    // from any thread.
    std::function<void(const std::string& notice)> onNotice;
};

struct FileServerConfig {
    std::filesystem::path root;
    std::uint16_t port = 0;
    std::function<AuthOutcome(const std::string& clientId, const std::string& token)> auth;
    LogSink onLog;
    std::shared_ptr<TransferActivity> transferActivity;
};

struct UsbBridgeConfig {
    std::filesystem::path root;
    std::string serverId;
    RevisionProvider revision;
    LogSink onLog;
    std::shared_ptr<TransferActivity> transferActivity;
    std::function<void(bool active)> onPathChange;
    // As ControlServerConfig::onNotice.
    std::function<void(const std::string& notice)> onNotice;
    // The usbmuxd socket; empty for the one the environment names, read once when the bridge is
    // made, so that no bridge thread reads the environment.
    std::string muxdSocket;
};

// Builds the services. A factory may return nullptr for a service this build does not have;
// the host then runs without it.
class ServiceFactory {
  public:
    virtual ~ServiceFactory() = default;
    virtual std::shared_ptr<ControlService> makeControlServer(ControlServerConfig config) = 0;
    virtual std::shared_ptr<FileService> makeFileServer(FileServerConfig config) = 0;
    virtual std::shared_ptr<UsbBridgeService> makeUsbBridge(UsbBridgeConfig config) = 0;
    virtual std::shared_ptr<RevisionWatcherService> makeRevisionWatcher() = 0;
    virtual std::shared_ptr<AdvertiserService> makeAdvertiser() = 0;
};

} // namespace tandrel
