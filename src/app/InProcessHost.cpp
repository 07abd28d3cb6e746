#include "app/InProcessHost.h"

#include "app/AppState.h"

namespace tandrel {

InProcessHost::InProcessHost(std::shared_ptr<AppState> state) : state_(std::move(state)) {
    observer_ =
        state_->addObserver([this](AppState::Property) { publish(publishedState(*state_)); });
    publish(publishedState(*state_));
}

InProcessHost::~InProcessHost() {
    state_->removeObserver(observer_);
}

void InProcessHost::refresh() {
    state_->refreshPairingState();
    // The autostart entry may have changed outside; no property of AppState says so.
    publish(publishedState(*state_));
}

void InProcessHost::regeneratePIN() {
    state_->regeneratePIN();
}

void InProcessHost::revokeClient(const std::string& clientId) {
    // The outcome shows through the published state: the list loses the device and the pairing
    // notice carries an unsaved note.
    state_->revokeClient(clientId);
}

void InProcessHost::useFolder(const std::filesystem::path& folder) {
    state_->useFolder(folder);
}

void InProcessHost::startSharing() {
    state_->startServing();
}

void InProcessHost::stopSharing() {
    state_->stopServing();
}

void InProcessHost::choosePort(std::uint16_t port) {
    state_->choosePort(port);
}

void InProcessHost::checkConnection(std::function<void()> done) {
    state_->checkConnection(std::move(done));
}

void InProcessHost::setLaunchAtLogin(bool enabled) {
    state_->setLaunchAtLogin(enabled);
}

void InProcessHost::endHost() {
    state_->stopServing();
}

} // namespace tandrel
