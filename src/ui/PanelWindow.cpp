#include "ui/PanelWindow.h"

#include "ui/StateAdapter.h"
#include "ui/Symbols.h"

#include <QCursor>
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
} // namespace

QPoint panelPosition(const QRect& anchor, const QSize& panel, const QRect& available) {
    int x = anchor.center().x() - panel.width() / 2;
    int y = anchor.center().y() < available.center().y() ? anchor.bottom() + 1 + gap
                                                         : anchor.top() - gap - panel.height();
    x = std::clamp(x, available.left(),
                   std::max(available.left(), available.right() + 1 - panel.width()));
    y = std::clamp(y, available.top(),
                   std::max(available.top(), available.bottom() + 1 - panel.height()));
    return {x, y};
}

PanelWindow::PanelWindow(StateAdapter& adapter) : adapter_(adapter) {
    engine()->addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
    rootContext()->setContextProperty(QStringLiteral("appState"), &adapter_);
    setResizeMode(QQuickView::SizeViewToRootObject);
    setTitle(QStringLiteral("Tandrel"));
    setSource(QUrl(QStringLiteral("qrc:/tandrel/qml/Panel.qml")));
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
}

void PanelWindow::toggleNear(const QRect& anchor) {
    if (isVisible()) {
        hide();
        return;
    }
    if (sinceFocusClose_.isValid() && sinceFocusClose_.elapsed() < reopenGuardMs)
        return;
    showNear(anchor);
}

void PanelWindow::showNear(const QRect& anchor) {
    if (isVisible() && !popup_)
        hide();
    popup_ = true;
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    const QRect at = anchor.isEmpty() ? QRect(QCursor::pos(), QSize(1, 1)) : anchor;
    QScreen* screen = QGuiApplication::screenAt(at.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (rootObject())
        resize(rootObject()->size().toSize());
    if (screen)
        setPosition(panelPosition(at, size(), screen->availableGeometry()));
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
    show();
    raise();
    requestActivate();
}

bool PanelWindow::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && popup_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            hide();
            return true;
        }
    }
    return QQuickView::event(event);
}

void PanelWindow::opened() {
    if (auto* root = rootObject())
        QMetaObject::invokeMethod(root, "panelOpened");
}

void PanelWindow::closed() {
    if (auto* root = rootObject())
        QMetaObject::invokeMethod(root, "panelClosed");
}

} // namespace tandrel
