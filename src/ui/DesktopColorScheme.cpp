/*
 * Keeps the dark or light preference in step with the desktop from two sources, one read at
 * construction and the SettingChanged signal, which both end in apply(). read() asks with ReadOne
 * first and goes round once more with Read when the portal does not know that method. Without a
 * bus connection neither source is set up and the preference stays unknown.
 */
#include "ui/DesktopColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tandrel {

namespace {
const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString group = QStringLiteral("org.freedesktop.appearance");
const QString key = QStringLiteral("color-scheme");

// Read answers a variant holding the variant of the value; ReadOne the value's variant. Both
// arrive here as nested QDBusVariants, unwrapped to the value.
QVariant unwrapped(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}
} // namespace

DesktopColorScheme::DesktopColorScheme(QDBusConnection bus, QObject* parent)
    : QObject(parent), bus_(std::move(bus)) {
    if (!bus_.isConnected())
        return;
    // Subscribed before the read is sent, so a change made while the read is under way is not
    // missed.
    bus_.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                 SLOT(settingChanged(QString, QString, QDBusVariant)));
    read(QStringLiteral("ReadOne"));
}

void DesktopColorScheme::read(const QString& method) {
    auto call = QDBusMessage::createMethodCall(service, path, interface, method);
    call << group << key;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // With this object as the connection's context and the watcher's parent, a late reply cannot
    // run the lambda once the object is gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, method](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *done;
                // Only an UnknownMethod answer to ReadOne leads to a second call; when Read fails
                // too, it ends here with prefersDark_ untouched.
                if (reply.isError()) {
                    // Portals before version 2 of the interface know only Read.
                    if (method == QLatin1String("ReadOne") &&
                        reply.error().type() == QDBusError::UnknownMethod)
                        read(QStringLiteral("Read"));
                    return;
                }
                if (!changeSeen_)
                    apply(reply.argumentAt(0));
            });
}

void DesktopColorScheme::settingChanged(const QString& changedGroup, const QString& changedKey,
                                        const QDBusVariant& value) {
    if (changedGroup != group || changedKey != key)
        return;
    changeSeen_ = true;
    apply(value.variant());
}

void DesktopColorScheme::apply(const QVariant& value) {
    // 0: no preference, 1: prefer dark, 2: prefer light.
    const QVariant scheme = unwrapped(value);
    // Stays empty for 0, for numbers above 2 and for a value that does not convert, so going from
    // 1 to 0 clears the preference and still emits changed().
    std::optional<bool> next;
    bool ok = false;
    const uint raw = scheme.toUInt(&ok);
    if (ok && raw == 1)
        next = true;
    else if (ok && raw == 2)
        next = false;
    if (next == prefersDark_)
        return;
    prefersDark_ = next;
    Q_EMIT changed();
}

} // namespace tandrel
