// tandreld: the sharing core without a desktop.
#include "app/AppState.h"
#include "app/InProcessHost.h"
#include "app/ProgramSetup.h"
#include "app/ServiceNotifier.h"
#include "app/StateSubscriptions.h"
#include "core/AsioMainThread.h"
#include "core/SystemLog.h"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <getopt.h>
#include <optional>
#include <unistd.h>

using namespace tandrel;

namespace {

constexpr int exitUsage = 2;

const char* usage = R"(usage: tandreld [--help | --version]

Shares the chosen folder (at first ~/Tandrel) with paired devices, without a desktop.
tandrelctl talks to it; see tandreld(1).

options:
  -h, --help      show this help and exit
      --version   show the version and exit
)";

// The exit status when the arguments say not to start; read before anything is opened or created.
std::optional<int> refusedOrAnswered(int argc, char** argv) {
    enum { version = 1 };
    static const option options[] = {
        {"help", no_argument, nullptr, 'h'}, {"version", no_argument, nullptr, version}, {}};
    for (int c; (c = ::getopt_long(argc, argv, "h", options, nullptr)) != -1;) {
        switch (c) {
        case 'h':
            std::fputs(usage, stdout);
            return 0;
        case version:
            std::printf("tandreld %s\n", TANDREL_VERSION);
            return 0;
        default: // getopt_long has said what it did not understand
            std::fputs(usage, stderr);
            return exitUsage;
        }
    }
    if (optind < argc) {
        std::fprintf(stderr, "tandreld: unexpected argument '%s'\n", argv[optind]);
        std::fputs(usage, stderr);
        return exitUsage;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (auto status = refusedOrAnswered(argc, argv))
        return *status;
    std::signal(SIGPIPE, SIG_IGN);
    // Under systemd stderr already is the journal; elsewhere the terminal or a log file reads it.
    SystemLog::setMirrorToStderr(!SystemLog::stderrIsJournal());
    raiseDescriptorLimit();

    asio::io_context io;
    auto guard = asio::make_work_guard(io);
    auto mainThread = std::make_shared<AsioMainThread>(io);
    std::shared_ptr<AppState> state;

    std::unique_ptr<ServiceNotifier> notifier;
    auto shutdown = [&] {
        if (notifier)
            notifier->stopping();
        if (state)
            state->stopServing();
        guard.reset();
        io.stop();
    };
    // Front ends hear that this quit was asked for, and leave too; they wait for any other end.
    StateSubscriptions* subscribers = nullptr;
    FrontEndActions actions;
    actions.quit = [&] {
        if (subscribers)
            subscribers->end();
        asio::post(io, shutdown);
    };

    std::shared_ptr<InProcessHost> host;
    auto opened = openLocalControl(mainThread, host, actions);
    if (auto* failure = std::get_if<LocalControlServer::Failure>(&opened)) {
        if (failure->error == LocalControlServer::OpenError::alreadyRunning) {
            std::fprintf(stderr, "tandreld: %s Use tandrelctl to talk to it.\n",
                         failure->description().c_str());
            return 1;
        }
        // Serving on without it would leave the socket's place to whoever took the folder.
        reportCannotStart("tandreld", failure->description());
        return 1;
    }
    const auto control = std::get<std::shared_ptr<LocalControlServer>>(opened);

    // The code is a secret: it goes to the terminal that started us, never to the log.
    const bool interactive = ::isatty(STDOUT_FILENO) == 1;
    std::string shownPIN;
    auto showPIN = [&] {
        if (!interactive || !state || state->pairingPIN() == shownPIN)
            return;
        shownPIN = state->pairingPIN();
        std::printf("Pairing code: %s\n", shownPIN.c_str());
        std::fflush(stdout);
    };

    auto environment = defaultEnvironment(mainThread);
    if (auto* problem = std::get_if<std::string>(&environment)) {
        // Starting would mean losing or overwriting the user's settings: say why and leave.
        reportCannotStart("tandreld", *problem);
        control->stop();
        return 1;
    }
    state = AppState::create(std::get<AppState::Environment>(std::move(environment)));
    state->addObserver([&](AppState::Property p) {
        if (p == AppState::Property::pairingPIN || p == AppState::Property::all)
            showPIN();
    });
    showPIN();
    host = std::make_shared<InProcessHost>(state);
    StateSubscriptions subscriptions(*host, [](const std::string& line) { SystemLog::info(line); });
    subscribers = &subscriptions;
    control->setStreamHandler(
        [&subscriptions](std::shared_ptr<LocalStream> s) { subscriptions.add(std::move(s)); });
    notifier = std::make_unique<ServiceNotifier>(state);
    notifier->ready();

    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](const std::error_code&, int) { shutdown(); });
    io.run();
    control->stop();
    notifier.reset();
    state.reset();
    return 0;
}
