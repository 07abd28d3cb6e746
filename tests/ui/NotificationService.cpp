/*
 * Runs a private session bus as a child process and plays both ends on it: calls made through
 * `client` travel over the bus to this object's slots, which append to `shown`. The slots run from
 * the Qt event loop, so waiting has to keep that loop turning.
 */
#include "NotificationService.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QStandardPaths>
#include <QTest>

namespace tandrel::test {

namespace {
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
} // namespace

bool NotificationService::start() {
    const auto daemonPath = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemonPath.isEmpty()) {
        problem = QStringLiteral("dbus-daemon is installed by scripts/install-deps");
        return false;
    }
    // With --nofork the bus stays the direct child that the destructor terminates; its address
    // comes out on standard output.
    bus_.start(daemonPath, {"--session", "--nofork", "--print-address=1"});
    // canReadLine() holds only once a whole line is there, so the address is never read half
    // written.
    if (!bus_.waitForStarted() || !QTest::qWaitFor([&] { return bus_.canReadLine(); }, 30000)) {
        problem = QStringLiteral("the session bus did not start");
        return false;
    }
    const QString address = QString::fromUtf8(bus_.readLine()).trimmed();
    // Qt keeps connections by name for the whole process, so two of these objects must not be
    // alive at once.
    service_ = QDBusConnection::connectToBus(address, QStringLiteral("service"));
    client = QDBusConnection::connectToBus(address, QStringLiteral("client"));
    if (!service_.isConnected() || !client.isConnected() ||
        !service_.registerObject(objectPath, this, QDBusConnection::ExportAllSlots) ||
        !service_.registerService(serviceName)) {
        problem = QStringLiteral("the notification service could not be registered");
        return false;
    }
    return true;
}

NotificationService::~NotificationService() {
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    bus_.terminate();
    bus_.waitForFinished();
}

bool NotificationService::settle() {
    auto ping = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName,
                                               QStringLiteral("Ping"));
    // The call is asynchronous because a blocking one would stall the event loop that has to run
    // Ping() in this same process.
    QDBusPendingCallWatcher watcher(client.asyncCall(ping));
    return QTest::qWaitFor([&] { return watcher.isFinished(); }, 30000) && !watcher.isError();
}

uint NotificationService::Notify(const QString&, uint, const QString&, const QString& summary,
                                 const QString& body, const QStringList&, const QVariantMap&, int) {
    shown.push_back({summary, body});
    // Ids count from 1, and a request to replace an earlier notification still adds an entry.
    return static_cast<uint>(shown.size());
}

} // namespace tandrel::test
