#pragma once

#include "core/LogSink.h"
#include "core/TransferActivity.h"
#include "pairing/PairingTypes.h"
#include "services/StartFailure.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tandrel {

struct FileServerConfig {
    // The shared folder, normalised once by the host (no "." or "..", no trailing "/");
    // the server uses it as given.
    std::filesystem::path root;
    std::uint16_t port = 0;
    std::function<AuthOutcome(const std::string& clientId, const std::string& token)> auth;
    LogSink onLog;
    std::shared_ptr<TransferActivity> transferActivity;
};

// What the host sees of the file HTTP server.
class FileService {
  public:
    virtual ~FileService() = default;
    // Why the server could not listen (a port taken, with the other account that holds it), or
    // nothing once listening.
    virtual std::optional<StartFailure> start() = 0;
    virtual void stop() = 0;
    // Ends every request in flight that authenticated as this client id.
    virtual void dropClient(const std::string& clientId) { static_cast<void>(clientId); }
};

} // namespace tandrel
