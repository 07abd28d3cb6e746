#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace tandrel::test {

// The desktop's notification service, as far as Tandrel uses it, on a session bus of its own
// (dbus-daemon --session): it records what it is shown. `client` is the connection a notifier
// under test uses.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    struct Shown {
        QString summary;
        QString body;
    };

    // Starts the bus and takes the service's name; false (with the reason in `problem`) if not.
    bool start();
    ~NotificationService() override;
    // Waits until every notification sent so far through `client` has been handled: calls from
    // one connection reach the service in order.
    bool settle();

    std::vector<Shown> shown;
    QDBusConnection client{QString()};
    QString problem;

  public Q_SLOTS:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap&, int);
    // Answered once every call sent before it has been handled.
    void Ping() {}

  private:
    QProcess bus_;
    QDBusConnection service_{QString()};
};

} // namespace tandrel::test
