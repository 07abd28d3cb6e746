#pragma once

#include <QMenu>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QSystemTrayIcon>
#include <QTimer>

namespace tandrel {

class StateAdapter;

// The icon in the system tray: outlined while not sharing, filled while sharing, and turning
// while file bytes are being sent; an orange badge asks for attention while a connection problem
// stands. Shown only while the tray icon preference is on (UiPreferences::showMenuBarIcon). Its
// tooltip tells the state and the folder; its context menu holds the panel's main actions, for
// tray hosts that show only a menu.
class StatusIcon : public QObject {
    Q_OBJECT
  public:
    enum class State { notSharing, sharing, transferring };

    explicit StatusIcon(StateAdapter& adapter, QObject* parent = nullptr);

    static State stateFor(bool isServing, bool isTransferring);
    // One picture of the icon, turned by `angle` degrees about its centre.
    static QPixmap frame(State state, qreal angle, int size);
    // The same picture with the attention badge in its lower right corner.
    static QPixmap withBadge(QPixmap picture);

    // "Tandrel: Sharing" or why not, then the folder.
    static QString toolTipFor(const StateAdapter& adapter);

    State state() const { return state_; }
    QMenu& menu() { return menu_; }
    bool isAnimating() const { return animation_.isActive(); }
    qreal angle() const { return angle_; }
    bool needsAttention() const { return attention_; }
    QSystemTrayIcon& trayIcon() { return tray_; }

  Q_SIGNALS:
    // The icon was clicked; `anchor` is where it sits on screen, empty when the desktop does not
    // tell.
    void clicked(QRect anchor);
    // "Open Tandrel" was chosen in the context menu.
    void openRequested();

  private:
    void update();
    void showFrame();
    void updateMenu();

    StateAdapter& adapter_;
    QSystemTrayIcon tray_;
    QMenu menu_;
    QAction* sharingAction_ = nullptr;
    QTimer animation_;
    State state_ = State::notSharing;
    qreal angle_ = 0;
    bool attention_ = false;
};

} // namespace tandrel
