// tandrel: the tray application. Owns the one AppState of the process and shows it; or, when
// tandreld already runs for this user, shows the daemon's state as its front end.
#include "app/AppState.h"
#include "app/InProcessHost.h"
#include "app/LocalControlTrust.h"
#include "app/ProgramSetup.h"
#include "app/RemoteHost.h"
#include "app/StateSubscriptions.h"
#include "core/SettingsStore.h"
#include "core/SystemLog.h"
#include "ui/DesktopColorScheme.h"
#include "ui/DesktopNotifier.h"
#include "ui/PanelWindow.h"
#include "ui/QtMainThread.h"
#include "ui/StateAdapter.h"
#include "ui/StatusIcon.h"
#include "ui/Translations.h"
#include "ui/TrayPresence.h"
#include "ui/UiPreferences.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDBusConnection>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QQuickStyle>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

using namespace tandrel;

namespace {
// SIGINT and SIGTERM as events of the Qt loop, so a stop from the session ends sharing cleanly.
class TerminationSignals {
  public:
    TerminationSignals() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        // Blocked before any thread starts, so every thread inherits the mask.
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
        fd_ = ::signalfd(-1, &set_, SFD_CLOEXEC | SFD_NONBLOCK);
    }
    ~TerminationSignals() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    void onSignal(QObject* context, std::function<void()> handler) {
        if (fd_ < 0)
            return;
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, context,
                         [this, handler = std::move(handler)] {
                             signalfd_siginfo info;
                             while (::read(fd_, &info, sizeof info) == sizeof info) {
                             }
                             handler();
                         });
    }

  private:
    sigset_t set_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};
constexpr int exitUsage = 2;

const char* usage = R"(usage: tandrel [--verbose] | --help | --version

Shares the chosen folder (at first ~/Tandrel) with paired devices from the system tray.
See tandrel(1).

options:
  -v, --verbose   copy every log line to stderr as well as to the journal
  -h, --help      show this help and exit
      --version   show the version and exit
)";

// The exit status when the arguments say not to start. Read before QApplication exists, so that
// --help works without a display and nothing is opened or created first. Qt's own options
// (-platform …) are refused too: its environment variables (QT_QPA_PLATFORM …) do the same.
std::optional<int> refusedOrAnswered(int argc, char** argv, bool& verbose) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version(QStringLiteral("version"), {});
    const QCommandLineOption verboseOption({QStringLiteral("v"), QStringLiteral("verbose")}, {});
    parser.addOptions({help, version, verboseOption});
    // The parser's own error path exits 1; usage errors of every Tandrel program are 2.
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString problem = parser.positionalArguments().isEmpty()
                                    ? parser.errorText()
                                    : QStringLiteral("Unexpected argument '%1'.")
                                          .arg(parser.positionalArguments().first());
        std::fprintf(stderr, "tandrel: %s\n%s", qPrintable(problem), usage);
        return exitUsage;
    }
    if (parser.isSet(help)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("tandrel %s\n", TANDREL_VERSION);
        return 0;
    }
    verbose = parser.isSet(verboseOption);
    return std::nullopt;
}

void logInfo(const std::string& line) {
    SystemLog::info(line);
}

// Whether Qt is to draw on a display that is not there: an X11 or Wayland platform (the one Qt
// picks when none is named) without DISPLAY or WAYLAND_DISPLAY. Qt would abort, and tell the user
// to reinstall.
bool displayMissing() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    const std::string platform = set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    const bool needsDisplay =
        platform.empty() || platform.starts_with("xcb") || platform.starts_with("wayland");
    return needsDisplay && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

// The tray over `host`: the icon, the panel and the notifications, until the loop ends. `actions`
// receive what the local control socket may ask of the front end.
int runTray(std::shared_ptr<HostModel> host, std::shared_ptr<UiPreferences> preferences,
            FrontEndActions& actions) {
    StateAdapter adapter(host, preferences);
    adapter.followColorScheme(std::make_shared<DesktopColorScheme>(QDBusConnection::sessionBus()));
    TrayPresence tray;
    adapter.setTrayAvailable(tray.available());
    QObject::connect(&tray, &TrayPresence::availableChanged, &adapter,
                     &StateAdapter::setTrayAvailable);
    PanelWindow panel(adapter);
    StatusIcon icon(adapter);
    DesktopNotifier notifier(host, preferences);

    QObject::connect(&icon, &StatusIcon::clicked, &panel, &PanelWindow::toggleNear);
    QObject::connect(&adapter, &StateAdapter::quitRequested, qApp, &QApplication::quit,
                     Qt::QueuedConnection);
    actions.quit = [&adapter] { adapter.quit(); };
    actions.show = [&] {
        const QRect anchor = icon.trayIcon().geometry();
        if (adapter.iconShown() && icon.trayIcon().isVisible() && !anchor.isEmpty())
            panel.showNear(anchor);
        else
            panel.showAsWindow();
    };
    QObject::connect(&icon, &StatusIcon::openRequested, &panel, [&actions] { actions.show(); });

    // Without an icon on screen, the window is the only sign that Tandrel runs.
    if (!adapter.iconShown())
        panel.showAsWindow();
    const int status = QApplication::exec();
    actions = {};
    return status;
}

// The front end of the tandreld that already runs: its state over the local control socket.
int runFrontEnd(std::shared_ptr<QtMainThread> mainThread) {
    auto file = SettingsStore::defaultFile();
    std::variant<std::shared_ptr<UiPreferences>, std::string> opened = std::string();
    if (auto* path = std::get_if<std::filesystem::path>(&file))
        opened = UiPreferences::open(*path, logInfo);
    else
        opened = std::get<std::string>(file);
    if (auto* problem = std::get_if<std::string>(&opened)) {
        reportCannotStart("tandrel", *problem);
        return 1;
    }
    auto preferences = std::get<std::shared_ptr<UiPreferences>>(opened);
    auto host = RemoteHost::open(localControlFolder(), std::move(mainThread), logInfo);
    // A daemon that stops by itself is waited for (RemoteHost); one asked to quit takes this
    // front end with it.
    host->onGone([] {
        logInfo("Tandrel's daemon was asked to quit; its front end leaves too.");
        QApplication::quit();
    });
    FrontEndActions unused; // nobody reaches this process through the socket
    return runTray(host, preferences, unused);
}

} // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    if (auto status = refusedOrAnswered(argc, argv, verbose))
        return *status;
    if (displayMissing()) {
        std::fprintf(stderr, "tandrel: There is no display to show Tandrel on; tandreld shares "
                             "the folder without one.\n");
        return 1;
    }
    // Lines reach stderr anyway when the journal does not take them.
    SystemLog::setMirrorToStderr(verbose);
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit();
    TerminationSignals signals;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tandrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tandrel"));
    QApplication::setDesktopFileName(QStringLiteral("tandrel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tandrel/icons/tandrel.svg")));
    // Before anything shows: the panel, the menu and every dialog speak the desktop's language.
    const Translations translations(QLocale::system().uiLanguages());
    // The panel stays alive when closed: the process lives in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // Sharing in this process stops once the loop has ended; a daemon's goes on.
    signals.onSignal(&app, [] { QApplication::quit(); });

    auto mainThread = std::make_shared<QtMainThread>();
    std::shared_ptr<AppState> state;
    std::shared_ptr<InProcessHost> host;
    FrontEndActions actions;

    // Taking the control socket first makes this the only instance before any port is bound; a
    // second launch brings the running one's panel up instead, or, when the running one is
    // tandreld, which has no panel, becomes its front end.
    auto opened = openLocalControl(mainThread, host, actions);
    if (auto* failure = std::get_if<LocalControlServer::Failure>(&opened)) {
        const auto description = failure->description();
        if (failure->error == LocalControlServer::OpenError::alreadyRunning) {
            // Only the instance's own "ok" counts; a socket that is not trusted gets an error.
            const auto folder = localControlFolder();
            if (auto refusal = untrustedControlFolder(folder)) {
                std::fprintf(stderr, "tandrel: %s %s\n", description.c_str(), refusal->c_str());
                return 1;
            }
            const auto reply = requestRunningInstance(folder, {{"cmd", "show"}});
            if (!reply) {
                std::fprintf(stderr, "tandrel: %s It does not answer.\n", description.c_str());
                return 1;
            }
            if (reply->value("ok", false))
                return 0;
            // tandreld has no panel: this process becomes its front end.
            return runFrontEnd(mainThread);
        }
        // Serving on without it would leave the socket's place to whoever took the folder.
        reportCannotStart("tandrel", description);
        QMessageBox::critical(nullptr, QStringLiteral("Tandrel"),
                              QString::fromStdString(description));
        return 1;
    }
    const auto control = std::get<std::shared_ptr<LocalControlServer>>(opened);

    auto environment = defaultEnvironment(mainThread);
    if (auto* problem = std::get_if<std::string>(&environment)) {
        // Starting would mean losing or overwriting the user's settings: say why and leave.
        reportCannotStart("tandrel", *problem);
        QMessageBox::critical(nullptr, QStringLiteral("Tandrel"), QString::fromStdString(*problem));
        control->stop();
        return 1;
    }
    auto& ready = std::get<AppState::Environment>(environment);
    auto chosen = UiPreferences::open(ready.settings->file(), logInfo);
    if (auto* problem = std::get_if<std::string>(&chosen)) {
        SystemLog::error("Cannot start: " + *problem);
        std::fprintf(stderr, "tandrel: %s\n", problem->c_str());
        QMessageBox::critical(nullptr, QStringLiteral("Tandrel"), QString::fromStdString(*problem));
        control->stop();
        return 1;
    }
    const auto preferences = std::get<std::shared_ptr<UiPreferences>>(chosen);
    state = AppState::create(std::move(ready));
    host = std::make_shared<InProcessHost>(state);
    StateSubscriptions subscriptions(*host, logInfo);
    if (control)
        control->setStreamHandler(
            [&subscriptions](std::shared_ptr<LocalStream> s) { subscriptions.add(std::move(s)); });

    const int status = runTray(host, preferences, actions);
    subscriptions.end();
    if (control)
        control->stop();
    state->stopServing();
    return status;
}
