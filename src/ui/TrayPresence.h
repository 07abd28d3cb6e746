#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace tandrel {

// Whether the desktop has a system tray, followed while the program runs: a tray host may
// start after the program, or go away with a panel restart. Qt tells this only when asked, so
// it is asked again every `interval`.
class TrayPresence : public QObject {
    Q_OBJECT
  public:
    using Probe = std::function<bool()>;

    // `probe` answers whether a tray is there now; QSystemTrayIcon's answer by default.
    explicit TrayPresence(Probe probe = {},
                          std::chrono::milliseconds interval = std::chrono::seconds(2),
                          QObject* parent = nullptr);

    bool available() const { return available_; }
    // Asks the probe at once.
    void check();

  Q_SIGNALS:
    void availableChanged(bool available);

  private:
    Probe probe_;
    QTimer timer_;
    bool available_ = false;
};

} // namespace tandrel
