#pragma once

#include "app/HostModel.h"
#include "core/LogSink.h"
#include "core/MainThreadExecutor.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

namespace tandrel {

// The host in tandreld, seen through the local control socket: a subscription feeds the state
// (docs/local-control.md) and each action is one request. The socket work runs on a thread of its
// own, so the main thread never waits for the daemon; what arrives is posted to the main thread.
// A refused action is logged; its effect, if any, shows in the state.
class RemoteHost : public HostModel, public std::enable_shared_from_this<RemoteHost> {
  public:
    // A subscription refused while the daemon starts up is asked for again after this pause.
    static constexpr std::chrono::milliseconds retryPause{200};

    static std::shared_ptr<RemoteHost> open(std::filesystem::path controlFolder,
                                            std::shared_ptr<MainThreadExecutor> mainThread,
                                            LogSink onLog);
    ~RemoteHost() override;
    RemoteHost(const RemoteHost&) = delete;
    RemoteHost& operator=(const RemoteHost&) = delete;

    // Whether the first snapshot has come.
    bool connected() const { return connected_; }

    void refresh() override;
    void regeneratePIN() override;
    void revokeClient(const std::string& clientId) override;
    void useFolder(const std::filesystem::path& folder) override;
    void startSharing() override;
    void stopSharing() override;
    void choosePort(std::uint16_t port) override;
    void setLaunchAtLogin(bool enabled) override;
    bool outlivesFrontEnd() const override { return true; }
    void endHost() override;

  private:
    struct Link;
    RemoteHost(std::shared_ptr<MainThreadExecutor> mainThread, LogSink onLog);
    void request(nlohmann::json request);
    // On the main thread: one line of the subscription.
    void received(const nlohmann::json& message);

    std::shared_ptr<MainThreadExecutor> mainThread_;
    LogSink onLog_;
    std::shared_ptr<Link> link_; // lives on the socket thread
    std::thread thread_;
    bool connected_ = false;
};

} // namespace tandrel
