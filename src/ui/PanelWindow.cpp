/*
 * Shows one QML panel in two modes: a frameless popup beside the tray icon, or an ordinary window
 * of fixed size. popup_ holds the mode, and keepInPlace reads it again whenever the content
 * changes height. Both show methods set the mode and the height limit before they place and show
 * the window. Visibility changes are passed on to the QML root, and a close event is put to
 * mayClose first.
 */
#include "ui/PanelWindow.h"

#include "ui/StateAdapter.h"
#include "ui/Symbols.h"
#include "ui/TextAccessibility.h"

#include <QCursor>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <algorithm>

namespace tandrel {

namespace {
constexpr int gap = 4;
constexpr qint64 reopenGuardMs = 300;
// Room kept for the window manager's title bar and border while the frame is not known yet.
constexpr int frameAllowance = 48;
// The largest size a window may take: what a window without limits has.
constexpr int unlimited = (1 << 24) - 1;

// An anchor whose centre lies on no screen falls back to the primary one; the result is null when
// there is no screen at all.
QScreen* screenFor(const QRect& at) {
    QScreen* screen = QGuiApplication::screenAt(at.center());
    return screen ? screen : QGuiApplication::primaryScreen();
}
} // namespace

// With a 24 by 24 icon at (1800, 0), a 360 by 500 panel and 1920 by 1056 available from (0, 24), x
// is 1811 - 180 = 1631, clamped to 1560, and y is 23 + 1 + 4 = 28.
QPoint panelPosition(const QRect& anchor, const QSize& panel, const QRect& available) {
    int x = anchor.center().x() - panel.width() / 2;
    int y = anchor.center().y() < available.center().y() ? anchor.bottom() + 1 + gap
                                                         : anchor.top() - gap - panel.height();
    // std::clamp needs its upper bound no lower than its lower one; the std::max ensures that, and
    // a panel too wide starts at the left edge.
    x = std::clamp(x, available.left(),
                   std::max(available.left(), available.right() + 1 - panel.width()));
    y = std::clamp(y, available.top(),
                   std::max(available.top(), available.bottom() + 1 - panel.height()));
    return {x, y};
}

// Must choose the side by the same test as panelPosition. An icon ending at row 23 with available
// rows to 1079 leaves 1079 - 27 = 1052, exactly rows 28 to 1079.
int panelHeightLimit(const QRect& anchor, const QRect& available) {
    if (anchor.center().y() < available.center().y())
        return available.bottom() - (anchor.bottom() + gap);
    return anchor.top() - gap - available.top();
}

PanelWindow::PanelWindow(StateAdapter& adapter) : adapter_(adapter) {
    installTextAccessibility();
    engine()->addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
    // Context properties are set before setSource, so the names exist when the QML's bindings are
    // first evaluated.
    rootContext()->setContextProperty(QStringLiteral("appState"), &adapter_);
    // The panel's text sizes follow the desktop's font, in the pixels it takes on this screen.
    rootContext()->setContextProperty(QStringLiteral("desktopFontPixels"),
                                      QFontInfo(QGuiApplication::font()).pixelSize());
    setResizeMode(QQuickView::SizeViewToRootObject);
    setTitle(QStringLiteral("Tandrel"));
    setSource(QUrl(QStringLiteral("qrc:/tandrel/qml/Panel.qml")));
    // Only a popup closes on losing focus, and only this close starts the timer that toggleNear
    // checks.
    connect(this, &QWindow::activeChanged, this, [this] {
        if (popup_ && !isActive() && isVisible()) {
            sinceFocusClose_.start();
            hide();
        }
    });
    connect(this, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            opened();
        else
            closed();
    });
    // The window's size follows the panel's content, and the user cannot change it.
    if (auto* root = rootObject())
        connect(root, &QQuickItem::heightChanged, this, &PanelWindow::keepInPlace);
    connect(&adapter_, &StateAdapter::trayAvailableChanged, this, &PanelWindow::trayChanged);
}

void PanelWindow::toggleNear(const QRect& anchor) {
    if (isVisible()) {
        hide();
        return;
    }
    // A click 120 ms after a focus close is ignored, one after 400 ms opens the panel. The timer
    // is invalid until the first such close.
    if (sinceFocusClose_.isValid() && sinceFocusClose_.elapsed() < reopenGuardMs)
        return;
    showNear(anchor);
}

void PanelWindow::showNear(const QRect& anchor) {
    // Changing mode hides the window first, so the QML root is told of a close and then of a new
    // opening.
    if (isVisible() && !popup_)
        hide();
    popup_ = true;
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Kept in anchor_ because later height changes place the popup again.
    anchor_ = anchor.isEmpty() ? QRect(QCursor::pos(), QSize(1, 1)) : anchor;
    if (QScreen* screen = screenFor(anchor_))
        limitHeight(panelHeightLimit(anchor_, screen->availableGeometry()));
    keepInPlace();
    show();
    raise();
    requestActivate();
}

void PanelWindow::showAsWindow() {
    if (popup_ && isVisible())
        hide();
    popup_ = false;
    setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
             Qt::WindowMinimizeButtonHint);
    if (QScreen* here = screen()) {
        // With 1040 pixels available, an unknown frame leaves 992; a frame of 30 above and 4 below
        // leaves 1006.
        const QMargins frame = frameMargins();
        const int allowance = frame.isNull() ? frameAllowance : frame.top() + frame.bottom();
        limitHeight(here->availableGeometry().height() - allowance);
    }
    keepInPlace();
    show();
    raise();
    requestActivate();
}

// A negative limit, possible when the icon lies outside the available area, becomes zero.
void PanelWindow::limitHeight(int limit) {
    if (auto* root = rootObject())
        root->setProperty("maxHeight", std::max(limit, 0));
}

void PanelWindow::keepInPlace() {
    auto* root = rootObject();
    if (!root)
        return;
    // Set before the size is read, as the content may depend on the mode.
    root->setProperty("popup", popup_);
    const QSize panel = root->size().toSize();
    if (popup_) {
        // Window mode leaves both limits at one size, which would hold the popup to it, so they
        // are lifted before the resize.
        setMinimumSize(QSize());
        setMaximumSize(QSize(unlimited, unlimited));
        resize(panel);
        if (QScreen* screen = screenFor(anchor_))
            setPosition(panelPosition(anchor_, panel, screen->availableGeometry()));
    } else {
        // Equal limits are how a window says it cannot be resized or maximised.
        setMinimumSize(panel);
        setMaximumSize(panel);
        resize(panel);
    }
}

void PanelWindow::trayChanged() {
    if (!adapter_.showMenuBarIcon())
        return;
    // The icon now holds the panel; the window would only be in the way.
    if (adapter_.trayAvailable() && isVisible() && !popup_)
        hide();
    // Without the icon the window is the only way in.
    if (!adapter_.trayAvailable() && !isVisible())
        showAsWindow();
}

// Closing goes ahead when a popup or the icon is involved, or the stored choice is "quit" or
// "keep". Any other value refuses the close and has the QML ask.
bool PanelWindow::mayClose() {
    if (popup_ || adapter_.iconShown())
        return true;
    const QString choice = adapter_.closeWithoutTray();
    if (choice == QLatin1String("quit")) {
        adapter_.quit();
        return true;
    }
    if (choice == QLatin1String("keep"))
        return true;
    if (auto* root = rootObject())
        QMetaObject::invokeMethod(root, "askOnClose");
    return false;
}

bool PanelWindow::event(QEvent* event) {
    // Ignoring the event is what refuses the close; returning true only stops further handling.
    if (event->type() == QEvent::Close && !mayClose()) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress && popup_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // The panel's own Escape (closing a question) comes first; otherwise Escape closes.
        const bool handledInside =
            activeFocusItem() && QQuickView::event(event) && event->isAccepted();
        if (!handledInside)
            hide();
        // Not passed on below, since a focused item has already had the event through QQuickView.
        return true;
    }
    return QQuickView::event(event);
}

// The QML function is found by name at run time, so renaming it there breaks this call without a
// build error.
void PanelWindow::opened() {
    if (auto* root = rootObject())
        QMetaObject::invokeMethod(root, "panelOpened");
}

void PanelWindow::closed() {
    if (auto* root = rootObject())
        QMetaObject::invokeMethod(root, "panelClosed");
}

} // namespace tandrel
