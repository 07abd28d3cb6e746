#include "UiFixture.h"

#include "ui/DesktopNotifier.h"
#include "ui/Translations.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The desktop's notification service, as far as Tandrel uses it: it records what it is shown.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    struct Shown {
        QString summary;
        QString body;
    };
    std::vector<Shown> shown;

  public Q_SLOTS:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int) {
        shown.push_back({summary, body});
        return static_cast<uint>(shown.size());
    }
    // Answered once every call sent before it has been handled.
    void Ping() {}
};

// A session bus of its own (dbus-daemon --session) with the fake service on it, and the real
// notifier on the real host state.
class NotificationsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        const auto daemonPath = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        ASSERT_FALSE(daemonPath.isEmpty()) << "dbus-daemon is installed by scripts/install-deps";
        bus.start(daemonPath, {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(bus.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return bus.canReadLine(); }));
        address = QString::fromUtf8(bus.readLine()).trimmed();

        service = QDBusConnection::connectToBus(address, QStringLiteral("service"));
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
        client = QDBusConnection::connectToBus(address, QStringLiteral("client"));
        ASSERT_TRUE(client.isConnected());

        start();
        preferences = std::make_shared<UiPreferences>(settings);
        notifier = std::make_unique<DesktopNotifier>(host, preferences, client);
        codes.insert(state->pairingPIN());
    }
    void TearDown() override {
        notifier.reset();
        UiTest::TearDown();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        bus.terminate();
        bus.waitForFinished();
    }

    // Waits until the service has handled every notification sent so far: calls from one
    // connection reach it in order.
    void settle() {
        auto ping = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                   QStringLiteral("/org/freedesktop/Notifications"),
                                                   QStringLiteral("org.freedesktop.Notifications"),
                                                   QStringLiteral("Ping"));
        QDBusPendingCallWatcher watcher(client.asyncCall(ping));
        ASSERT_TRUE(waitFor([&] { return watcher.isFinished(); }));
        ASSERT_FALSE(watcher.isError()) << watcher.error().message().toStdString();
    }
    void wrongCodes(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string wrong = state->pairingPIN() == "000000" ? "111111" : "000000";
            services->control->pairing.pair("stranger", "Stranger", wrong, std::nullopt);
            codes.insert(state->pairingStore().pin());
        }
    }

    QProcess bus;
    QString address;
    QDBusConnection service{QString()};
    QDBusConnection client{QString()};
    FakeNotifications fake;
    std::shared_ptr<UiPreferences> preferences;
    std::unique_ptr<DesktopNotifier> notifier;
    std::set<std::string> codes; // every pairing code there was
};

} // namespace

TEST_F(NotificationsTest, OneNotificationPerPairingLockoutAndRemovalNeverWithTheCode) {
    pairDevice("dev-1", "Ann's <b>iPhone</b>", ClientDeviceKind::iphone);
    ASSERT_TRUE(waitFor([&] { return fake.shown.size() == 1; }));
    EXPECT_EQ(fake.shown[0].summary, "Device paired");
    EXPECT_EQ(fake.shown[0].body,
              "Ann's &lt;b&gt;iPhone&lt;/b&gt; can now see the folder “Tandrel”");

    wrongCodes(PairingStore::maxWrongCodes);
    ASSERT_TRUE(waitFor([&] { return fake.shown.size() == 2; }));
    EXPECT_EQ(fake.shown[1].summary, "Pairing locked");
    EXPECT_TRUE(fake.shown[1].body.contains("unlocks at")) << fake.shown[1].body.toStdString();

    ASSERT_TRUE(std::holds_alternative<AppState::Revoked>(state->revokeClient("dev-1")));
    ASSERT_TRUE(waitFor([&] { return fake.shown.size() == 3; }));
    EXPECT_EQ(fake.shown[2].summary, "Device removed");
    EXPECT_EQ(fake.shown[2].body,
              "Ann's &lt;b&gt;iPhone&lt;/b&gt; can no longer see the folder “Tandrel”");

    settle();
    EXPECT_EQ(fake.shown.size(), 3u) << "one per event";
    codes.insert(state->pairingPIN());
    for (const auto& shown : fake.shown)
        for (const auto& code : codes)
            EXPECT_FALSE(shown.summary.contains(QString::fromStdString(code)) ||
                         shown.body.contains(QString::fromStdString(code)))
                << shown.body.toStdString();
}

TEST_F(NotificationsTest, InTheDesktopsLanguage) {
    const Translations german(QStringList{QStringLiteral("de-DE")});
    pairDevice("dev-1", "Anns iPhone", ClientDeviceKind::iphone);
    ASSERT_TRUE(waitFor([&] { return fake.shown.size() == 1; }));
    EXPECT_EQ(fake.shown[0].summary, "Gerät gekoppelt");
    EXPECT_EQ(fake.shown[0].body, "Anns iPhone sieht jetzt den Ordner „Tandrel“");
}

TEST_F(NotificationsTest, NoneWhenSwitchedOffInThePanel) {
    openPanel();
    click(item("showNotificationsSwitch"));
    ASSERT_FALSE(preferences->showNotifications());

    pairDevice("dev-1", "Ann's iPhone", ClientDeviceKind::iphone);
    wrongCodes(PairingStore::maxWrongCodes);
    ASSERT_TRUE(std::holds_alternative<AppState::Revoked>(state->revokeClient("dev-1")));
    settle();
    EXPECT_TRUE(fake.shown.empty());
}

#include "NotificationsTest.moc"
