#include "UiFixture.h"

#include "ui/QtMainThread.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QQuickStyle>
#include <QTest>
#include <cstdlib>
#include <optional>

namespace tandrel::test {

void UiTest::SetUpTestSuite() {
    if (QApplication::instance())
        return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_QUICK_BACKEND", "software", 1);
    static int argc = 1;
    static char name[] = "tandrel-ui-test";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends; gtest runs one test per process here.
    new QApplication(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    // The desktop font at the panel's design size, so that sizes and pictures do not depend on
    // the fonts of the machine.
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    QGuiApplication::setFont(font);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void UiTest::SetUp() {
    for (const char* var :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const auto dir = temp / var;
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        ::setenv(var, dir.c_str(), 1);
    }
}

void UiTest::TearDown() {
    panel.reset();
    adapter.reset();
    host.reset();
    if (state)
        state->stopServing();
    state.reset();
    QCoreApplication::processEvents();
}

void UiTest::start(bool controlFails) {
    settings = std::make_shared<SettingsStore>(temp / "settings.json");
    // No real service: the tests act as the services through what the host handed over. A
    // control server that cannot listen leaves the host not sharing.
    services = std::make_shared<FakeServices>();
    services->buildControl = controlFails ? FakeServices::Build::fake : FakeServices::Build::none;
    services->controlFailure = StartFailure{"The port is already in use.", std::nullopt, {}};
    services->buildFiles = FakeServices::Build::none;
    services->buildUsb = FakeServices::Build::none;
    services->buildWatcher = FakeServices::Build::none;
    services->buildAdvertiser = FakeServices::Build::none;
    AppState::Environment environment;
    environment.settings = settings;
    environment.mainThread = std::make_shared<QtMainThread>();
    environment.services = services;
    environment.home = temp / "HOME";
    environment.computerName = "Test Computer";
    environment.pairingHooks.sleep = [](std::chrono::milliseconds) {};
    environment.logWriter = [](bool, const std::string&, const std::optional<Wording>&) {};
    state = AppState::create(environment);
    host = std::make_shared<InProcessHost>(state);
    adapter = std::make_unique<StateAdapter>(host, std::make_shared<UiPreferences>(settings));
    panel = std::make_unique<PanelWindow>(*adapter);
    ASSERT_TRUE(panel->rootObject()) << "the panel's QML did not load";
}

void UiTest::openPanel() {
    panel->showAsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
}

namespace {
// The visual tree: a Repeater's items are not QObject children of the panel.
void collect(QQuickItem* item, const QString& objectName, bool visibleOnly,
             QList<QQuickItem*>& found) {
    if (item->objectName() == objectName && (!visibleOnly || item->isVisible()))
        found.append(item);
    for (auto* child : item->childItems())
        collect(child, objectName, visibleOnly, found);
}
} // namespace

QList<QQuickItem*> UiTest::items(const QString& objectName) const {
    QList<QQuickItem*> found;
    collect(panel->rootObject(), objectName, true, found);
    std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

QQuickItem* UiTest::item(const QString& objectName) const {
    QList<QQuickItem*> found;
    collect(panel->rootObject(), objectName, false, found);
    EXPECT_FALSE(found.isEmpty()) << "no item " << objectName.toStdString();
    return found.isEmpty() ? nullptr : found.front();
}

void UiTest::click(QQuickItem* target) {
    ASSERT_TRUE(target);
    // A control the list has scrolled away is scrolled to first, as a user would.
    QMetaObject::invokeMethod(panel->rootObject(), "reveal",
                              Q_ARG(QVariant, QVariant::fromValue(target)));
    // A layout that is still settling (the panel grows once its content is laid out) moves the
    // target between the look-up and the click: click once it stays put inside the window over a
    // turn of the event loop.
    QPointF centre;
    std::optional<QPointF> last;
    ASSERT_TRUE(waitFor([&] {
        centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        const bool settled =
            last == centre && centre.y() < panel->height() && centre.x() < panel->width();
        last = centre;
        return settled;
    }));
    QTest::mouseClick(panel.get(), Qt::LeftButton, {}, centre.toPoint());
}

void UiTest::pairDevice(const std::string& id, const std::string& name,
                        std::optional<ClientDeviceKind> kind) {
    ASSERT_TRUE(services->control.has_value());
    const auto result =
        services->control->pairing.pair(id, name, state->pairingStore().pin(), kind);
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    ASSERT_TRUE(waitFor([&] {
        for (const auto& client : state->pairedClients())
            if (client.clientId == id)
                return true;
        return false;
    }));
}

bool UiTest::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace tandrel::test
