/*
 * Draws the tray icon and keeps its picture, tooltip, menu text and visibility in step with the
 * StateAdapter, whose change signals lead to update() or updateMenu(). While data is transferring,
 * a timer advances the angle and redraws; otherwise the picture stands upright. Clicks and the
 * open item come out as signals, while the other menu items call the adapter, and a resulting
 * change of state comes back through its signals.
 */
#include "ui/StatusIcon.h"

#include "ui/StateAdapter.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

namespace tandrel {

namespace {
constexpr int frameInterval = 100; // ms; ten pictures a second is enough for a tray and cheap
constexpr qreal stepDegrees = 18;  // half a turn per second
constexpr int iconSizes[] = {16, 22, 24, 32, 48, 64};

// Tray sizes get a drawing of their own: the large one's thin strokes blur below 24 pixels.
constexpr int smallUpTo = 24;

// The transferring state shares the sharing drawing; only the rotation in frame() tells them
// apart. Size 24 takes the small drawing, 32 the large one.
QString resourceFor(StatusIcon::State state, int size) {
    const bool small = size <= smallUpTo;
    if (state == StatusIcon::State::notSharing)
        return small ? QStringLiteral(":/tandrel/icons/tandrel-not-sharing-small.svg")
                     : QStringLiteral(":/tandrel/icons/tandrel-not-sharing.svg");
    return small ? QStringLiteral(":/tandrel/icons/tandrel-sharing-small.svg")
                 : QStringLiteral(":/tandrel/icons/tandrel-sharing.svg");
}
} // namespace

StatusIcon::StatusIcon(StateAdapter& adapter, QObject* parent)
    : QObject(parent), adapter_(adapter) {
    menu_.addAction(QCoreApplication::translate("StatusIcon", "Open Tandrel"), this,
                    &StatusIcon::openRequested);
    //: The tray menu item that copies the six-digit code a phone asks for when pairing.
    menu_.addAction(QCoreApplication::translate("StatusIcon", "Copy Pairing Code"), &adapter_,
                    &StateAdapter::copyPairingCode);
    // Created without a text, which updateMenu() fills in. The choice is made from isServing() at
    // the moment of the click, not from the label.
    sharingAction_ = menu_.addAction(QString(), this, [this] {
        if (adapter_.isServing())
            adapter_.stopSharing();
        else
            adapter_.startSharing();
    });
    menu_.addSeparator();
    menu_.addAction(QCoreApplication::translate("StatusIcon", "Quit Tandrel"), &adapter_,
                    &StateAdapter::quit);
    tray_.setContextMenu(&menu_);
    connect(&adapter_, &StateAdapter::failureChanged, this, &StatusIcon::updateMenu);
    connect(&adapter_, &StateAdapter::folderPathChanged, this, &StatusIcon::updateMenu);
    animation_.setInterval(frameInterval);
    connect(&animation_, &QTimer::timeout, this, [this] {
        // Twenty steps of 18 degrees make a full turn: 342 + 18 reaches 360 and goes back to 0.
        angle_ = angle_ + stepDegrees >= 360 ? 0 : angle_ + stepDegrees;
        showFrame();
    });
    connect(&adapter_, &StateAdapter::isServingChanged, this, &StatusIcon::update);
    connect(&adapter_, &StateAdapter::isServingChanged, this, &StatusIcon::updateMenu);
    connect(&adapter_, &StateAdapter::isTransferringChanged, this, &StatusIcon::update);
    connect(&adapter_, &StateAdapter::showMenuBarIconChanged, this, &StatusIcon::update);
    connect(&adapter_, &StateAdapter::problemsChanged, this, &StatusIcon::update);
    connect(&tray_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    Q_EMIT clicked(tray_.geometry());
            });
    // The first picture is drawn explicitly because update() draws only when the state or the
    // badge differs from the stored values, and the icon should be set before update() makes the
    // tray visible.
    showFrame();
    update();
    updateMenu();
}

QString StatusIcon::toolTipFor(const StateAdapter& adapter) {
    QString state = QCoreApplication::translate("StatusIcon", "Sharing");
    // A failure takes precedence over the sharing flag, so its reason shows even while isServing()
    // is true.
    if (!adapter.failure().isEmpty())
        //: %1 is why sharing stopped, for example a port that is taken.
        state = QCoreApplication::translate("StatusIcon", "Not sharing: %1").arg(adapter.failure());
    else if (!adapter.isServing())
        state = QCoreApplication::translate("StatusIcon", "Not sharing");
    QString tip = QStringLiteral("Tandrel: ") + state + QLatin1Char('\n') + adapter.folderPath();
    if (adapter.hasProblems())
        tip += QLatin1Char('\n') +
               QCoreApplication::translate("StatusIcon", "Phones may not find this computer");
    return tip;
}

void StatusIcon::updateMenu() {
    sharingAction_->setText(adapter_.isServing()
                                ? QCoreApplication::translate("StatusIcon", "Stop Sharing")
                                : QCoreApplication::translate("StatusIcon", "Start Sharing"));
    tray_.setToolTip(toolTipFor(adapter_));
}

StatusIcon::State StatusIcon::stateFor(bool isServing, bool isTransferring) {
    if (isTransferring)
        return State::transferring;
    return isServing ? State::sharing : State::notSharing;
}

QPixmap StatusIcon::frame(State state, qreal angle, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal centre = size / 2.0;
    // QPainter applies the last transform to the drawing first: for size 32 the centre moves from
    // (16, 16) to the origin, the picture is rotated there, and it moves back. Without the shifts
    // it would turn about its top left corner.
    painter.translate(centre, centre);
    painter.rotate(angle);
    painter.translate(-centre, -centre);
    QSvgRenderer(resourceFor(state, size)).render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

QPixmap StatusIcon::withBadge(QPixmap picture) {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal size = picture.width();
    const qreal badge = size * 0.45;
    // A ring of the tray's own transparency keeps the badge apart from the circle under it.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    // For a 64 pixel picture the badge is 28.8 wide and starts at 35.2; the cleared circle is
    // 32.64 wide and starts at 31.36. Both end at 64, so the gap is widest on the upper left side.
    painter.drawEllipse(QRectF(size - badge - size * 0.06, size - badge - size * 0.06,
                               badge + size * 0.06, badge + size * 0.06));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(QColor(0xff, 0x9f, 0x0a));
    painter.drawEllipse(QRectF(size - badge, size - badge, badge, badge));
    return picture;
}

void StatusIcon::update() {
    const State next = stateFor(adapter_.isServing(), adapter_.isTransferring());
    const bool attention = adapter_.hasProblems();
    if (attention != attention_) {
        attention_ = attention;
        tray_.setToolTip(toolTipFor(adapter_));
        // When the state changes as well, the block below redraws, so the picture is drawn only
        // once. attention_ is set beforehand because showFrame() reads it.
        if (next == state_)
            showFrame();
    }
    if (next != state_) {
        state_ = next;
        if (state_ == State::transferring) {
            animation_.start();
        } else {
            animation_.stop();
            // Without the reset the still picture would keep the tilt of the last frame.
            angle_ = 0;
        }
        showFrame();
    }
    tray_.setVisible(adapter_.showMenuBarIcon());
}

void StatusIcon::showFrame() {
    QIcon icon;
    // The badge is added after the rotation, so it stays in its corner while the circle turns.
    for (int size : iconSizes)
        icon.addPixmap(attention_ ? withBadge(frame(state_, angle_, size))
                                  : frame(state_, angle_, size));
    tray_.setIcon(icon);
}

} // namespace tandrel
