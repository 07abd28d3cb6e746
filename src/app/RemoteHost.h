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
// A refused action is logged; its effect, if any, shows in the state. When the daemon goes away
// without having been asked to quit (a crash, a restart), the host is lost: the state says so,
// and the subscription is tried again, at growing intervals up to maxRetryPause, until the daemon
// is back; only the daemon's "quit" message makes the host gone.
class RemoteHost : public HostModel, public std::enable_shared_from_this<RemoteHost> {
  public:
    // A subscription refused while the daemon starts up is asked for again after this pause.
    static constexpr std::chrono::milliseconds retryPause{200};
    // The first pause before trying a lost daemon again, and the longest.
    static constexpr std::chrono::milliseconds firstRetryPause{1000};
    static constexpr std::chrono::milliseconds maxRetryPause{5000};
    // What the panel and the icon say while the daemon is lost.
    static constexpr const char* lostText =
        "Tandrel's daemon has stopped. Waiting for it to start again.";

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
    // On the main thread: the subscription ended without the daemon's "quit".
    void daemonLost();

    std::shared_ptr<MainThreadExecutor> mainThread_;
    LogSink onLog_;
    std::shared_ptr<Link> link_; // lives on the socket thread
    std::thread thread_;
    bool connected_ = false;
};

} // namespace tandrel
