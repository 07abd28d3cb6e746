#include "app/ServiceNotifier.h"

#include "core/PeerText.h"

#include <systemd/sd-daemon.h>

namespace tandrel {

namespace {
void notify(const std::string& message) {
    // unset_environment = 0: nothing this process starts is a service of its own.
    sd_notify(0, message.c_str());
}
} // namespace

ServiceNotifier::ServiceNotifier(std::shared_ptr<AppState> state) : state_(std::move(state)) {
    observer_ = state_->addObserver([this](AppState::Property p) {
        using P = AppState::Property;
        if (p == P::isServing || p == P::folderURL || p == P::port || p == P::folderNotice ||
            p == P::all)
            sendStatus();
    });
}

ServiceNotifier::~ServiceNotifier() {
    state_->removeObserver(observer_);
}

void ServiceNotifier::ready() {
    notify("READY=1\nSTATUS=" + statusLine(*state_));
}

void ServiceNotifier::stopping() {
    // Stopping passes through "not sharing"; the status keeps saying what happens.
    stopping_ = true;
    notify("STOPPING=1\nSTATUS=Stopping");
}

void ServiceNotifier::sendStatus() {
    if (stopping_)
        return;
    notify("STATUS=" + statusLine(*state_));
}

std::string ServiceNotifier::statusLine(const AppState& state) {
    std::string line = state.isServing() ? "Sharing " : "Not sharing ";
    line += state.folderURL().string();
    if (state.isServing())
        line += " on ports " + std::to_string(state.port()) + " (control) and " +
                std::to_string(state.port() + 1) + " (HTTP)";
    if (state.folderNotice())
        line += "; " + *state.folderNotice();
    // A folder's name may hold a line break; the status is one line.
    return escapedPeerText(line);
}

} // namespace tandrel
