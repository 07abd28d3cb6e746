#pragma once

#include "app/HostModel.h"
#include "ui/UiPreferences.h"

#include <QDBusConnection>
#include <QString>
#include <memory>

namespace tandrel {

// Tells the desktop, through the freedesktop notification service, that a device paired, that
// pairing locked after too many wrong codes, that a device was removed, or that tandreld stopped
// without being asked to (once, until it is back); one notification per event, none while the user
// has turned them off (UiPreferences::showNotifications). The pairing code is never in one: anyone
// near the screen could read it. Main thread only; a call to the service is never waited for.
class DesktopNotifier {
  public:
    DesktopNotifier(std::shared_ptr<HostModel> host, std::shared_ptr<UiPreferences> preferences,
                    QDBusConnection bus = QDBusConnection::sessionBus());
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  private:
    void changed(const HostState& before);
    void notify(const QString& summary, const QString& body);

    std::shared_ptr<HostModel> host_;
    std::shared_ptr<UiPreferences> preferences_;
    QDBusConnection bus_;
    int observer_ = 0;
    bool toldLost_ = false;
};

} // namespace tandrel
