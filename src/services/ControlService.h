#pragma once

#include "core/LogSink.h"
#include "pairing/PairingTypes.h"
#include "services/RevisionProvider.h"
#include "services/StartFailure.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tandrel {

struct ControlServerConfig {
    // The shared folder, normalised once by the host (no "." or "..", no trailing "/");
    // the server uses it as given.
    std::filesystem::path root;
    std::uint16_t port = 0;
    std::string serverId;
    std::string serverName;
    PairingGate pairing;
    RevisionProvider revision;
    LogSink onLog;
    std::function<void()> onClientsChanged;
    // A listing refused because the folder holds too many files (this many) to list in one
    // message: a problem with the shared folder that the user should see. From any thread.
    std::function<void(std::size_t files)> onListingRefused;
};

// What the host sees of the control server.
class ControlService {
  public:
    virtual ~ControlService() = default;
    // Why it could not start, or nothing once listening.
    virtual std::optional<StartFailure> start() = 0;
    virtual void stop() = 0;
    // Ends every open session authenticated as this client id.
    virtual void dropLiveSession(const std::string& clientId) = 0;
};

} // namespace tandrel
