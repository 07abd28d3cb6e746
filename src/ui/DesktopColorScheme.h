#pragma once

#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusVariant;

namespace tandrel {

// The desktop's dark or light preference as the desktop portal publishes it
// (org.freedesktop.appearance color-scheme): read once at start, then followed through the
// portal's SettingChanged signal. Every call is asynchronous, so a slow or missing portal never
// holds up the interface. Main thread only.
class DesktopColorScheme : public QObject {
    Q_OBJECT
  public:
    explicit DesktopColorScheme(QDBusConnection bus, QObject* parent = nullptr);

    // True for dark, false for light, nothing while unknown or when the desktop has no
    // preference.
    std::optional<bool> prefersDark() const { return prefersDark_; }

  Q_SIGNALS:
    void changed();

  private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

  private:
    void read(const QString& method);
    void apply(const QVariant& value);

    QDBusConnection bus_;
    std::optional<bool> prefersDark_;
    // A change seen before the first read answers wins over that answer.
    bool changeSeen_ = false;
};

} // namespace tandrel
