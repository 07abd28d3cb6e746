// tandreld: the sharing core without a desktop.
#include "app/AppState.h"
#include "app/SettingsStore.h"
#include "app/SystemLog.h"
#include "app/bin/AsioMainThread.h"
#include "app/bin/DefaultServices.h"
#include "app/bin/HostInfo.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using namespace tandrel;

int main() {
    // Writing to a connection the peer has closed then fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    SystemLog::setMirrorToStderr(true);

    asio::io_context io;
    // Keeps io.run() from returning when no work is queued.
    auto guard = asio::make_work_guard(io);
    auto settings = std::make_shared<SettingsStore>(
        SettingsStore::defaultFile(), [](const std::string& line) { SystemLog::info(line); });

    AppState::Environment environment;
    environment.settings = settings;
    environment.mainThread = std::make_shared<AsioMainThread>(io);
    environment.services = std::make_shared<DefaultServices>();
    environment.home = homeFolder();
    environment.computerName = computerName();

    std::shared_ptr<AppState> state;
    // The code is a secret: it goes to the terminal that started us, never to the log.
    const bool interactive = ::isatty(STDOUT_FILENO) == 1;
    // The last code printed, so that a notification that leaves the code unchanged prints nothing.
    std::string shownPIN;
    auto showPIN = [&] {
        if (!interactive || !state || state->pairingPIN() == shownPIN)
            return;
        shownPIN = state->pairingPIN();
        std::printf("Pairing code: %s\n", shownPIN.c_str());
        std::fflush(stdout);
    };

    state = AppState::create(environment);
    state->addObserver([&](AppState::Property p) {
        if (p == AppState::Property::pairingPIN || p == AppState::Property::all)
            showPIN();
    });
    // The observer was added after create() returned, so the code that already exists is printed
    // here.
    showPIN();

    asio::signal_set signals(io, SIGINT, SIGTERM);
    // Runs on the thread inside io.run(), and stops sharing before it ends the loop.
    signals.async_wait([&](const std::error_code&, int) {
        state->stopServing();
        guard.reset();
        io.stop();
    });
    io.run();
    // Drops main's reference while shownPIN and showPIN, which the observer uses by reference,
    // still exist; at the end of the scope they would be destroyed before state.
    state.reset();
    return 0;
}
