/*
 * Turns changes in the host's state into desktop notifications. The constructor registers an
 * observer, and each call compares the state before with the state now, so an event is a
 * difference between the two. Loss and return of the daemon are checked first and end the pass;
 * pairing, lockout and removal follow. The messages leave through one D-Bus call whose reply
 * nobody reads.
 */
#include "ui/DesktopNotifier.h"

#include "core/PeerText.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDateTime>
#include <QLocale>
#include <QVariantMap>
#include <algorithm>
#include <filesystem>

namespace tandrel {

namespace {

// Matches by id alone, so a device that only changed its name counts as neither paired nor
// removed.
bool listed(const std::vector<HostDevice>& devices, const std::string& id) {
    return std::any_of(devices.begin(), devices.end(),
                       [&](const HostDevice& d) { return d.id == id; });
}

// Device names come from devices: shown as plain text, never as the service's markup.
QString deviceName(const HostDevice& device) {
    // HTML escaping comes last so that it covers whatever the first step puts out: "<b>" ends up
    // as "&lt;b&gt;".
    return QString::fromStdString(escapedPeerText(device.name)).toHtmlEscaped();
}

// "/srv/Photos" gives "Photos"; "/" has no last component, so the whole path is shown instead.
QString folderName(const std::string& folder) {
    const auto name = std::filesystem::path(folder).filename().string();
    return QString::fromStdString(name.empty() ? folder : name).toHtmlEscaped();
}

QString timeText(std::chrono::system_clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms.count()).time(),
                              QLocale::ShortFormat);
}

} // namespace

DesktopNotifier::DesktopNotifier(std::shared_ptr<HostModel> host,
                                 std::shared_ptr<UiPreferences> preferences, QDBusConnection bus)
    : host_(std::move(host)), preferences_(std::move(preferences)), bus_(std::move(bus)) {
    // Registered in the body, once the members the callback reaches through `this` are set.
    observer_ = host_->addObserver([this](const HostState& before) { changed(before); });
}

DesktopNotifier::~DesktopNotifier() {
    // The callback holds a bare `this`, so it has to go before the members do.
    host_->removeObserver(observer_);
}

// toldLost_ follows the host even while notifications are off, so turning them on later does not
// announce an old loss.
void DesktopNotifier::changed(const HostState& before) {
    if (host_->lost() != toldLost_) {
        toldLost_ = host_->lost();
        if (toldLost_ && preferences_->showNotifications())
            notify(QCoreApplication::translate("DesktopNotifier", "Tandrel stopped sharing"),
                   QCoreApplication::translate(
                       "DesktopNotifier",
                       "Tandrel's daemon has stopped. The tray waits for it to start again."));
        // The state kept while waiting is no news, and neither is its return.
        return;
    }
    // The first state a front end gets from tandreld is what already was, not news.
    if (before == HostState{} || !preferences_->showNotifications())
        return;
    const HostState& now = host_->state();
    const QString folder = folderName(now.folder);
    // With devices a and b before and b and c now, this loop announces c and the last one
    // announces a.
    for (const auto& device : now.devices)
        if (!listed(before.devices, device.id))
            notify(QCoreApplication::translate("DesktopNotifier", "Device paired"),
                   //: %1 is the device's name, %2 the shared folder's name.
                   QCoreApplication::translate("DesktopNotifier", "%1 can now see the folder “%2”")
                       .arg(deviceName(device), folder));
    // Told once for each new end time: later passes with the same time stay silent, and so does
    // the end of the lock, when lockedUntil is empty.
    if (now.lockedUntil && now.lockedUntil != before.lockedUntil)
        notify(
            QCoreApplication::translate("DesktopNotifier", "Pairing locked"),
            //: %1 is a time of day.
            QCoreApplication::translate(
                "DesktopNotifier", "Five wrong pairing codes were entered. Pairing unlocks at %1.")
                .arg(timeText(*now.lockedUntil)));
    // The name has to come from the old state, as the new one no longer lists the device.
    for (const auto& device : before.devices)
        if (!listed(now.devices, device.id))
            notify(QCoreApplication::translate("DesktopNotifier", "Device removed"),
                   //: %1 is the device's name, %2 the shared folder's name.
                   QCoreApplication::translate("DesktopNotifier",
                                               "%1 can no longer see the folder “%2”")
                       .arg(deviceName(device), folder));
}

void DesktopNotifier::notify(const QString& summary, const QString& body) {
    auto message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                                  QStringLiteral("/org/freedesktop/Notifications"),
                                                  QStringLiteral("org.freedesktop.Notifications"),
                                                  QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("tandrel"));
    // Order and types make up the call's signature, so 0u must stay unsigned and -1 a plain int.
    // Zero replaces no earlier notification, the empty list offers no buttons, and -1 leaves the
    // time on screen to the service.
    message << QStringLiteral("Tandrel") << 0u << QStringLiteral("tandrel") << summary << body
            << QStringList() << hints << -1;
    // Sent without waiting: a desktop without the service simply shows nothing.
    bus_.asyncCall(message);
}

} // namespace tandrel
