#pragma once

#include "app/HostState.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace tandrel {

// The host as a front end sees it: its published state, told on every change, and its actions.
// The host may run in this process (InProcessHost) or in tandreld behind the local control
// socket (RemoteHost); a front end cannot tell which. Main thread only.
class HostModel {
  public:
    // Runs after each change of the state; `before` is the state it replaced.
    using Observer = std::function<void(const HostState& before)>;

    virtual ~HostModel() = default;

    const HostState& state() const { return state_; }
    int addObserver(Observer observer);
    void removeObserver(int id);
    // Runs once, when the host is gone for good (tandreld was asked to quit).
    void onGone(std::function<void()> gone) { gone_ = std::move(gone); }
    // Whether the host went away unexpectedly and is being waited for (tandreld restarting);
    // the state then says so.
    bool lost() const { return lost_; }

    // Reads the pairing state and the autostart entry again.
    virtual void refresh() = 0;
    virtual void regeneratePIN() = 0;
    virtual void revokeClient(const std::string& clientId) = 0;
    // Stores the folder and shares it.
    virtual void useFolder(const std::filesystem::path& folder) = 0;
    // Shares the folder already chosen.
    virtual void startSharing() = 0;
    virtual void stopSharing() = 0;
    // Stores the control port (HTTP on the next one) and restarts sharing on the new pair.
    virtual void choosePort(std::uint16_t port) = 0;
    virtual void setLaunchAtLogin(bool enabled) = 0;
    // Whether sharing goes on after the front end leaves: the host is a daemon of its own.
    virtual bool outlivesFrontEnd() const = 0;
    // Stops sharing for good: the host in this process stops its services; a daemon quits.
    virtual void endHost() = 0;

  protected:
    // Makes `next` the state and tells the observers when it differs.
    void publish(HostState next);
    void hostGone();
    // Marks the host lost or back; takes effect with the next publish.
    void setLost(bool lost) { lost_ = lost; }

  private:
    HostState state_;
    std::map<int, Observer> observers_;
    int nextObserverId_ = 1;
    std::function<void()> gone_;
    bool lost_ = false;
};

} // namespace tandrel
