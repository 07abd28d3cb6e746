#include "ui/TextAccessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace tandrel {
namespace {

// The Accessible attached to an item, which holds what its QML says of it.
QObject* attachedAccessible(const QObject* item) {
    for (QObject* child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

class TextFace : public QAccessibleObject {
  public:
    explicit TextFace(QQuickItem* item) : QAccessibleObject(item) {}

    QWindow* window() const override { return item() ? item()->window() : nullptr; }
    QAccessibleInterface* parent() const override;
    // A text has no parts of its own in the tree.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QRect rect() const override;

  private:
    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }
    // Read anew each time: the attached object is made before QML sets it.
    QVariant said(const char* property) const {
        const QObject* accessible = item() ? attachedAccessible(item()) : nullptr;
        return accessible ? accessible->property(property) : QVariant();
    }
};

// Which items are in the tree is Qt's to decide, so the parent is found from the window down:
// the node whose children list this text, or for a text out of the tree its nearest ancestor in
// it.
QAccessibleInterface* TextFace::parent() const {
    QWindow* top = window();
    QAccessibleInterface* node = top ? QAccessible::queryAccessibleInterface(top) : nullptr;
    while (node) {
        QAccessibleInterface* inside = nullptr;
        for (int i = 0; i < node->childCount() && !inside; ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child)
                continue;
            if (child->object() == object())
                return node;
            auto* childItem = qobject_cast<QQuickItem*>(child->object());
            if (childItem && childItem->isAncestorOf(item()))
                inside = child;
        }
        if (!inside)
            return node;
        node = inside;
    }
    return nullptr;
}

QString TextFace::text(QAccessible::Text kind) const {
    switch (kind) {
    case QAccessible::Name:
        return said("name").toString();
    case QAccessible::Description:
        return said("description").toString();
    default:
        return {};
    }
}

QAccessible::Role TextFace::role() const {
    const auto role = static_cast<QAccessible::Role>(said("role").toInt());
    return role == QAccessible::NoRole ? QAccessible::StaticText : role;
}

QAccessible::State TextFace::state() const {
    QAccessible::State state;
    const QQuickItem* text = item();
    const QWindow* top = window();
    const QRect shown = rect();
    if (!top || !top->isVisible() || shown.isNull()) {
        state.invisible = true;
        return state;
    }
    state.offscreen = !QRect(top->mapToGlobal(QPoint(0, 0)), top->size()).intersects(shown);
    state.readOnly = role() == QAccessible::StaticText;
    state.disabled = !text->isEnabled();
    return state;
}

// Where the text is on screen, nothing while it is hidden; a text laid out without a size has
// the size of its words.
QRect TextFace::rect() const {
    const QQuickItem* text = item();
    if (!text || !text->window() || !text->isVisible() || qFuzzyIsNull(text->opacity()))
        return {};
    QSize size(int(text->width()), int(text->height()));
    if (size.isEmpty())
        size = QSize(int(text->implicitWidth()), int(text->implicitHeight()));
    const QPoint scene = text->mapToScene(QPointF(0, 0)).toPoint();
    return {text->window()->mapToGlobal(scene), size};
}

QAccessibleInterface* textFace(const QString&, QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !item->inherits("QQuickText") || !attachedAccessible(item))
        return nullptr;
    return new TextFace(item);
}

} // namespace

void installTextAccessibility() {
    QAccessible::installFactory(textFace);
}

} // namespace tandrel
