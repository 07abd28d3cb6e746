#pragma once

#include "app/HostModel.h"

#include <memory>

namespace tandrel {

class AppState;

// The host in this process: AppState's published state, read again at each of its changes.
class InProcessHost : public HostModel {
  public:
    explicit InProcessHost(std::shared_ptr<AppState> state);
    ~InProcessHost() override;
    InProcessHost(const InProcessHost&) = delete;
    InProcessHost& operator=(const InProcessHost&) = delete;

    void refresh() override;
    void regeneratePIN() override;
    void revokeClient(const std::string& clientId) override;
    void useFolder(const std::filesystem::path& folder) override;
    void startSharing() override;
    void stopSharing() override;
    void choosePort(std::uint16_t port) override;
    void setLaunchAtLogin(bool enabled) override;
    bool outlivesFrontEnd() const override { return false; }
    void endHost() override;
    // Runs every connection check now; `done` runs on the main thread once the state holds the
    // answer. Only the host in this process can wait for it (`tandrelctl doctor`).
    void checkConnection(std::function<void()> done);

  private:
    std::shared_ptr<AppState> state_;
    int observer_ = 0;
};

} // namespace tandrel
