/*
 * Tests how the panel learns the desktop's light or dark preference, with a real dbus-daemon and a
 * fake portal in the test process. SetUp starts the bus, reads its address and puts the portal on
 * one connection; follow() gives the code under test a second one. A test sets the portal's fields
 * for what is read at start, and calls announce() for changes after that.
 */
#include "UiFixture.h"

#include "ui/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The desktop portal's Settings interface, as much of it as the panel reads: the appearance
// colour scheme. An old portal knows Read only.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
  public:
    // 1 asks for dark, 2 for light and 0 states no preference.
    uint scheme = 0;
    bool knowsReadOne = true;
    int reads = 0;

  public Q_SLOTS:
    QDBusVariant ReadOne(const QString& group, const QString& key) {
        ++reads;
        if (!knowsReadOne) {
            // Once an error reply is sent, Qt ignores the slot's return value, so the empty
            // variant below never reaches the caller.
            sendErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method"));
            return {};
        }
        return value(group, key);
    }
    // Read wraps the value in one more variant.
    QDBusVariant Read(const QString& group, const QString& key) {
        ++reads;
        // For scheme 1, ReadOne answers variant(1) and Read answers variant(variant(1)), so a
        // reader has to unwrap once more here.
        return QDBusVariant(QVariant::fromValue(value(group, key)));
    }

  private:
    QDBusVariant value(const QString& group, const QString& key) {
        if (group != "org.freedesktop.appearance" || key != "color-scheme") {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(scheme));
    }
};

} // namespace

// A private bus of our own with the fake portal on it; nothing of the desktop's is reached.
class DesktopColorSchemeTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        const QString config = QString::fromStdString((temp / "bus.conf").string());
        temp.write("bus.conf", R"(<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=)" + temp.path().string() +
                                   R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
        // --nofork keeps the daemon a direct child, so that kill() in TearDown() reaches it. The
        // bus picks its own socket name under the temporary folder, so the address has to be read
        // from its output.
        bus.start("dbus-daemon", {"--nofork", "--print-address", "--config-file=" + config});
        ASSERT_TRUE(bus.waitForStarted(-1));
        // Output may arrive in pieces, so this waits for a whole line.
        while (!bus.canReadLine())
            ASSERT_TRUE(bus.waitForReadyRead(-1)) << "the bus said nothing";
        address = QString::fromUtf8(bus.readLine()).trimmed();
        portalBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("portal")));
        ASSERT_TRUE(portalBus->isConnected());
        // The object goes up before the name, so whoever finds the name also finds the object.
        ASSERT_TRUE(portalBus->registerObject("/org/freedesktop/portal/desktop", &portal,
                                              QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(portalBus->registerService("org.freedesktop.portal.Desktop"));
    }
    void TearDown() override {
        UiTest::TearDown();
        // portalBus is just a handle: Qt keeps a connection under its name until
        // disconnectFromBus(). Without that, the next test would get the old connection to a dead
        // bus.
        portalBus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        bus.kill();
        bus.waitForFinished(-1);
    }
    // Calls within one test share the connection named "client".
    std::shared_ptr<DesktopColorScheme> follow() {
        return std::make_shared<DesktopColorScheme>(
            QDBusConnection::connectToBus(address, QStringLiteral("client")));
    }
    void announce(const QVariant& value, const QString& key = "color-scheme") {
        auto signal = QDBusMessage::createSignal(
            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
        // The signal carries group, key and the value wrapped in a variant.
        signal << QStringLiteral("org.freedesktop.appearance") << key
               << QVariant::fromValue(QDBusVariant(value));
        ASSERT_TRUE(portalBus->send(signal));
    }

    QProcess bus;
    QString address;
    std::unique_ptr<QDBusConnection> portalBus;
    FakePortal portal;
};

TEST_F(DesktopColorSchemeTest, TheSchemeIsReadAtStartFromNewAndOldPortals) {
    const struct {
        bool knowsReadOne;
        uint scheme;
        bool dark;
    } cases[] = {{true, 1, true}, {true, 2, false}, {false, 1, true}, {false, 2, false}};
    for (const auto& c : cases) {
        // Set before follow(), because the scheme is read when following starts.
        portal.knowsReadOne = c.knowsReadOne;
        portal.scheme = c.scheme;
        auto scheme = follow();
        // prefersDark() is empty until an answer is in, so the value is waited for before it is
        // read.
        ASSERT_TRUE(waitFor([&] { return scheme->prefersDark().has_value(); }));
        EXPECT_EQ(*scheme->prefersDark(), c.dark) << c.knowsReadOne << " " << c.scheme;
    }
}

TEST_F(DesktopColorSchemeTest, SystemAppearanceFollowsThePortalWhileRunning) {
    start();
    portal.scheme = 1;
    adapter->followColorScheme(follow());
    ASSERT_TRUE(waitFor([&] { return adapter->dark(); })) << "dark at start";

    // portal.scheme stays 1 throughout, so turning light must come from the signal's value and not
    // from a second read.
    announce(2u);
    ASSERT_TRUE(waitFor([&] { return !adapter->dark(); }));
    // Another key of the group changes nothing: had it been taken for the scheme, the three
    // announcements, delivered in order, would flip the panel three times.
    QSignalSpy flips(adapter.get(), &StateAdapter::darkChanged);
    // The panel is light here: with the accent ignored, 2 changes nothing and 1 turns it dark,
    // which makes one flip.
    announce(1u, "accent-color");
    announce(2u);
    announce(1u);
    // Only the last announcement makes the panel dark, so the count is complete once this holds.
    ASSERT_TRUE(waitFor([&] { return adapter->dark(); }));
    EXPECT_EQ(flips.size(), 1);
    // No preference: the palette decides again, and the offscreen desktop is light.
    announce(0u);
    ASSERT_TRUE(waitFor([&] { return !adapter->dark(); }));

    // Back to dark first, so that the light below can only come from setAppearance().
    announce(1u);
    ASSERT_TRUE(waitFor([&] { return adapter->dark(); }));
    adapter->setAppearance("light");
    EXPECT_FALSE(adapter->dark()) << "an explicit choice wins over the desktop";
}

#include "DesktopColorSchemeTest.moc"
