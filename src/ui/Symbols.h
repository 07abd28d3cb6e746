#pragma once

#include <QColor>
#include <QIcon>
#include <QQuickImageProvider>
#include <QString>

namespace tandrel {

// A symbol by its name in the panel ("checkmark", "trash", "iphone", ...): the desktop icon
// theme's freedesktop icon when it has one, else the copy shipped with the program.
QIcon symbolIcon(const QString& name);
// The shipped copy alone.
QString fallbackSymbolPath(const QString& name);

// Serves "image://symbol/<name>/<colour>" to QML: the symbol drawn in one colour (hex digits,
// with or without alpha), as symbolic icons are meant to be.
class SymbolImageProvider : public QQuickImageProvider {
  public:
    SymbolImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

QImage tintedSymbol(const QString& name, const QColor& color, const QSize& size);

} // namespace tandrel
