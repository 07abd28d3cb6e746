// tandrel: the tray application. Owns the one AppState of the process and shows it.
#include "app/AppState.h"
#include "app/ProgramSetup.h"
#include "core/SystemLog.h"
#include "ui/PanelWindow.h"
#include "ui/QtMainThread.h"
#include "ui/StateAdapter.h"
#include "ui/StatusIcon.h"
#include "ui/UiPreferences.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QQuickStyle>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <csignal>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv) {
    bool verbose = false;
    if (auto status = refusedOrAnswered(argc, argv, verbose))
        return *status;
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
    // The panel stays alive when closed: the process lives in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    auto mainThread = std::make_shared<QtMainThread>();
    std::shared_ptr<AppState> state;
    FrontEndActions actions;

    // Taking the control socket first makes this the only instance before any port is bound; a
    // second launch brings the running one's panel up instead.
    auto opened = openLocalControl(mainThread, state, actions);
    std::shared_ptr<LocalControlServer> control;
    if (auto* failure = std::get_if<LocalControlServer::Failure>(&opened)) {
        if (failure->error == LocalControlServer::OpenError::alreadyRunning) {
            if (requestRunningInstance(localControlFolder(), {{"cmd", "show"}}))
                return 0;
            std::fprintf(stderr, "tandrel: %s It does not answer.\n",
                         failure->description().c_str());
            return 1;
        }
        SystemLog::error(failure->description());
    } else {
        control = std::get<std::shared_ptr<LocalControlServer>>(opened);
    }

    auto environment = defaultEnvironment(mainThread);
    if (auto* problem = std::get_if<std::string>(&environment)) {
        // Starting would mean losing or overwriting the user's settings: say why and leave.
        SystemLog::error("Cannot start: " + *problem);
        std::fprintf(stderr, "tandrel: %s\n", problem->c_str());
        QMessageBox::critical(nullptr, QStringLiteral("Tandrel"), QString::fromStdString(*problem));
        if (control)
            control->stop();
        return 1;
    }
    auto& ready = std::get<AppState::Environment>(environment);
    // The interface keeps its own choices in the same store; the host does not read them.
    auto preferences = std::make_shared<UiPreferences>(ready.settings);
    state = AppState::create(std::move(ready));

    StateAdapter adapter(state, preferences);
    PanelWindow panel(adapter);
    StatusIcon icon(adapter);
    const bool hasTray = QSystemTrayIcon::isSystemTrayAvailable();

    QObject::connect(&icon, &StatusIcon::clicked, &panel, &PanelWindow::toggleNear);
    QObject::connect(&adapter, &StateAdapter::quitRequested, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    signals.onSignal(&app, [&adapter] { adapter.quit(); });
    actions.quit = [&adapter] { adapter.quit(); };
    actions.show = [&] {
        const QRect anchor = icon.trayIcon().geometry();
        if (hasTray && icon.trayIcon().isVisible() && !anchor.isEmpty())
            panel.showNear(anchor);
        else
            panel.showAsWindow();
    };

    if (!hasTray)
        panel.showAsWindow();

    const int status = QApplication::exec();
    if (control)
        control->stop();
    state->stopServing();
    return status;
}
