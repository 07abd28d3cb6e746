#include "UiFixture.h"

#include "NotificationService.h"
#include "app/RemoteHost.h"
#include "support/DaemonProcess.h"
#include "support/PortPair.h"
#include "ui/DesktopNotifier.h"
#include "ui/QtMainThread.h"
#include "ui/StatusIcon.h"

#include <QClipboard>
#include <QGuiApplication>
#include <csignal>
#include <nlohmann/json.hpp>

using namespace tandrel;
using namespace tandrel::test;
using nlohmann::json;

namespace {

QString text(QQuickItem* item) {
    // A null item gives an empty string, so a lookup that finds nothing fails the comparison
    // instead of crashing the test.
    return item ? item->property("text").toString() : QString();
}

// The tray's front end on a real tandreld: the panel reads the daemon's state through the local
// control socket, and every click there is a request to the daemon.
class FrontEndTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // One paired device, as a previous run would have stored it.
        daemon.settings["pairedClients"] =
            json{{"data", R"([{"clientId":"dev-1","name":"Ann's iPad","createdAt":0}])"}}.dump();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // daemon that did not start.
        ASSERT_TRUE(daemon.start()) << daemon.stderrText();
        settings = std::make_shared<SettingsStore>(temp / "interface.json");
        remote = RemoteHost::open(daemon.runtime() / "tandrel", std::make_shared<QtMainThread>(),
                                  [](const std::string&) {});
        remote->onGone([this] { gone = true; });
        adapter = std::make_unique<StateAdapter>(remote, std::make_shared<UiPreferences>(settings));
        panel = std::make_unique<PanelWindow>(*adapter);
        ASSERT_TRUE(panel->rootObject());
        // The connection comes up through the event loop. Waiting for it before the panel opens
        // lets the tests read the first texts without a wait of their own.
        ASSERT_TRUE(waitFor([&] { return remote->connected(); })) << daemon.stderrText();
        openPanel();
    }
    void TearDown() override {
        UiTest::TearDown();
        remote.reset();
    }

    // The window follows the panel's height once the daemon's state has laid it out.
    bool sizedToPanel() {
        // Item heights are fractional and window heights are whole pixels, hence the rounding
        // before they are compared.
        return waitFor([&] { return panel->height() == qRound(panel->rootObject()->height()); });
    }
    json status() const { return json::parse(daemon.ctl("--json status").out); }
    std::string code() const { return json::parse(daemon.ctl("--json code").out)["code"]; }
    bool shows(const QString& objectName, const QString& expected) {
        return waitFor([&] { return text(item(objectName)) == expected; });
    }

    // Members are destroyed in reverse order, so the daemon outlives the remote that is connected
    // to it.
    DaemonProcess daemon;
    std::shared_ptr<RemoteHost> remote;
    bool gone = false;
};

} // namespace

TEST_F(FrontEndTest, EveryPanelActionChangesTheDaemonAndItsChangesShowInThePanel) {
    EXPECT_EQ(text(item("statusText")), "Sharing");
    EXPECT_EQ(text(item("folderPath")),
              QString::fromStdString((daemon.home() / "Tandrel").string()));
    EXPECT_EQ(text(item("pinText")), QString::fromStdString(code()));
    ASSERT_EQ(items("deviceName").size(), 1);
    EXPECT_EQ(text(items("deviceName").front()), "Ann's iPad");

    // Changes made with tandrelctl.
    ASSERT_EQ(daemon.ctl("stop").exitCode, 0);
    EXPECT_TRUE(shows("statusText", "Not sharing"));
    ASSERT_EQ(daemon.ctl("code --new").exitCode, 0);
    EXPECT_TRUE(shows("pinText", QString::fromStdString(code())));

    // Start and stop sharing.
    click(item("sharingButton"));
    ASSERT_TRUE(shows("statusText", "Sharing"));
    EXPECT_EQ(status()["sharing"], true);
    click(item("sharingButton"));
    ASSERT_TRUE(shows("statusText", "Not sharing"));
    EXPECT_EQ(status()["sharing"], false);

    // A new code, then copying it.
    const auto before = text(item("pinText"));
    click(item("regenerateButton"));
    ASSERT_TRUE(waitFor([&] { return text(item("pinText")) != before; }));
    EXPECT_EQ(text(item("pinText")), QString::fromStdString(code()));
    click(item("copyButton"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(code()));

    // Another folder, which also starts sharing.
    const auto chosen = daemon.home() / "Elsewhere";
    std::filesystem::create_directories(chosen);
    adapter->setFolderPicker(
        [&](const QString&) { return QString::fromStdString(chosen.string()); });
    click(item("chooseFolderButton"));
    ASSERT_TRUE(shows("folderPath", QString::fromStdString(chosen.string())));
    EXPECT_EQ(status()["folder"], chosen.string());
    EXPECT_EQ(status()["sharing"], true);

    // Another port pair: the daemon stores it and shares on it. Another test may take a free
    // pair first; then the next one is chosen.
    std::uint16_t port = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        port = freePortPair();
        item("portSpinBox")->setProperty("value", port);
        click(item("portApply"));
        ASSERT_TRUE(waitFor([&] { return status()["controlPort"] == port; }));
        if (waitFor([&] { return status()["sharing"] == true; }))
            break;
    }
    EXPECT_EQ(status()["sharing"], true);
    EXPECT_TRUE(shows("portField", QString::number(port)));
    EXPECT_EQ(json::parse(daemon.run("cat " + daemon.settingsFile().string()).out)["port"], port);

    // Open at login: the daemon writes the tray's autostart entry for this user.
    const auto entry = daemon.dir() / "config/autostart/tandrel.desktop";
    auto* login = item("openAtLoginSwitch");
    click(login);
    ASSERT_TRUE(waitFor([&] { return login->property("checked").toBool(); }));
    EXPECT_TRUE(std::filesystem::exists(entry));
    click(login);
    ASSERT_TRUE(waitFor([&] { return !login->property("checked").toBool(); }));
    EXPECT_FALSE(std::filesystem::exists(entry));

    // Removing the device, once the user says so.
    click(items("deleteButton").front());
    ASSERT_TRUE(waitFor([&] { return items("confirmAccept").size() == 1; }));
    click(items("confirmAccept").front());
    ASSERT_TRUE(waitFor([&] { return items("deviceName").isEmpty(); }));
    EXPECT_EQ(json::parse(daemon.ctl("--json devices").out)["devices"], json::array());
}

TEST_F(FrontEndTest, QuitLeavesTheDaemonServingUnlessTheUserStopsItToo) {
    int quits = 0;
    QObject::connect(adapter.get(), &StateAdapter::quitRequested, [&] { ++quits; });
    int asked = 0;
    adapter->setStopSharingQuestion([&] {
        ++asked;
        return false;
    });
    // The button's place depends on the layout above it, so the window must have its final height
    // before the click.
    ASSERT_TRUE(sizedToPanel());
    click(item("quitButton"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(quits, 1);

    // The front end closes; the daemon goes on sharing.
    panel.reset();
    adapter.reset();
    remote.reset();
    EXPECT_EQ(status()["sharing"], true);

    remote = RemoteHost::open(daemon.runtime() / "tandrel", std::make_shared<QtMainThread>(),
                              [](const std::string&) {});
    remote->onGone([this] { gone = true; });
    adapter = std::make_unique<StateAdapter>(remote, std::make_shared<UiPreferences>(settings));
    panel = std::make_unique<PanelWindow>(*adapter);
    ASSERT_TRUE(waitFor([&] { return remote->connected(); }));
    // The question belongs to the adapter, so the new one needs its own. This time the answer is
    // yes, which ends the daemon too.
    adapter->setStopSharingQuestion([] { return true; });
    openPanel();
    ASSERT_TRUE(sizedToPanel());
    click(item("quitButton"));
    EXPECT_EQ(daemon.wait(), 0) << "asked to, the daemon stops sharing and leaves";
    EXPECT_TRUE(waitFor([&] { return gone; })) << "and the front end hears that it is gone";
}

TEST_F(FrontEndTest, ADaemonThatDiesIsWaitedForAndOneAskedToQuitTakesTheFrontEndAlong) {
    NotificationService notifications;
    ASSERT_TRUE(notifications.start()) << notifications.problem.toStdString();
    DesktopNotifier notifier(remote, std::make_shared<UiPreferences>(settings),
                             notifications.client);

    ::kill(daemon.pid(), SIGKILL);
    EXPECT_EQ(daemon.wait(), 128 + SIGKILL);
    ASSERT_TRUE(shows("statusText", "Not sharing"));
    EXPECT_TRUE(shows("failureText", RemoteHost::lostText));
    EXPECT_TRUE(StatusIcon::toolTipFor(*adapter).contains(RemoteHost::lostText));
    EXPECT_TRUE(remote->lost());
    ASSERT_TRUE(waitFor([&] { return notifications.shown.size() == 1; }));
    EXPECT_EQ(notifications.shown[0].summary, "Tandrel stopped sharing");
    EXPECT_FALSE(gone) << "the front end waits for the daemon";

    // The daemon comes back on the same runtime folder (as the user unit restarts it).
    ASSERT_TRUE(daemon.start()) << daemon.stderrText();
    ASSERT_TRUE(shows("statusText", "Sharing"));
    EXPECT_FALSE(remote->lost());
    EXPECT_FALSE(item("failureText")->isVisible());
    EXPECT_TRUE(shows("pinText", QString::fromStdString(code())));
    ASSERT_TRUE(notifications.settle());
    EXPECT_EQ(notifications.shown.size(), 1u) << "one notification for the whole outage";
    EXPECT_FALSE(gone);

    // Asked to quit, the daemon takes its front end along.
    ASSERT_EQ(daemon.ctl("quit").exitCode, 0);
    EXPECT_TRUE(waitFor([&] { return gone; }));
    EXPECT_EQ(daemon.wait(), 0);
    EXPECT_FALSE(remote->lost());
}

TEST_F(FrontEndTest, TheInterfaceChoicesAreOneSetAloneAndAsTheFrontEnd) {
    // The tray alone and the tray as this daemon's front end share the settings folder.
    const auto choices = [&] {
        auto opened = UiPreferences::open(daemon.settingsFile());
        EXPECT_TRUE(std::holds_alternative<std::shared_ptr<UiPreferences>>(opened));
        return std::get<std::shared_ptr<UiPreferences>>(opened);
    };
    StateAdapter alone(remote, choices());
    alone.setAppearance("dark");
    alone.setShowNotifications(false);

    panel.reset();
    adapter = std::make_unique<StateAdapter>(remote, choices());
    panel = std::make_unique<PanelWindow>(*adapter);
    openPanel();
    EXPECT_EQ(adapter->appearance(), "dark");
    EXPECT_TRUE(adapter->dark());
    EXPECT_FALSE(item("showNotificationsSwitch")->property("checked").toBool());
    EXPECT_EQ(panel->rootObject()->property("color").value<QColor>(), QColor("#2b2b2d"));

    // And the other way round: chosen in the front end, the tray alone shows it.
    click(item("appearance_light"));
    EXPECT_EQ(choices()->appearance(), AppAppearance::light);
}
