/*
 * Turns a panel symbol name into a picture. A lookup goes through the theme-name table first and
 * falls back to the bundled SVG. The image provider splits a QML id into name and colour, then has
 * the symbol painted and recoloured as a flat shape, so the source icon's own colours do not
 * matter.
 */
#include "ui/Symbols.h"

#include <QHash>
#include <QPainter>
#include <QStringList>

namespace tandrel {

namespace {
// Panel symbol -> freedesktop names to try, most specific first.
const QHash<QString, QStringList>& themeNames() {
    // Built on the first call and shared afterwards; the language runs this initialisation once
    // even if threads race to it.
    static const QHash<QString, QStringList> names{
        {"checkmark", {"object-select-symbolic"}},
        {"arrow.clockwise", {"view-refresh-symbolic"}},
        {"folder", {"folder-symbolic"}},
        {"power", {"system-shutdown-symbolic"}},
        {"play", {"media-playback-start-symbolic"}},
        {"stop", {"media-playback-stop-symbolic"}},
        {"trash", {"user-trash-symbolic", "edit-delete-symbolic"}},
        {"iphone", {"phone-apple-iphone-symbolic", "phone-symbolic"}},
        {"ipad", {"computer-apple-ipad-symbolic", "tablet-symbolic"}},
        {"ipod", {"multimedia-player-apple-ipod-touch-symbolic", "multimedia-player-symbolic"}},
        {"laptopcomputer", {"computer-laptop-symbolic", "laptop-symbolic", "computer-symbolic"}},
    };
    return names;
}
} // namespace

QString fallbackSymbolPath(const QString& name) {
    return QStringLiteral(":/tandrel/icons/symbols/%1.svg").arg(name);
}

QIcon symbolIcon(const QString& name) {
    // The first name the theme has wins: "ipad" tries computer-apple-ipad-symbolic, then
    // tablet-symbolic. A name missing from the table gives an empty list and goes straight to the
    // bundled file.
    for (const auto& themed : themeNames().value(name))
        if (QIcon::hasThemeIcon(themed))
            return QIcon::fromTheme(themed);
    return QIcon(fallbackSymbolPath(name));
}

QImage tintedSymbol(const QString& name, const QColor& color, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; without this, leftover alpha would be tinted along
    // with the symbol.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    symbolIcon(name).paint(&painter, QRect(QPoint(0, 0), size));
    // SourceIn keeps the alpha already painted and replaces the colour, so the fill below colours
    // the symbol and leaves the background transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

SymbolImageProvider::SymbolImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size,
                                         const QSize& requestedSize) {
    // "trash/ff0000" splits at index 5 into "trash" and "#ff0000". An id with no slash is all name
    // and is drawn black.
    const auto slash = id.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? id : id.left(slash);
    const QColor color(slash < 0 ? QStringLiteral("#000000")
                                 : QLatin1Char('#') + id.mid(slash + 1));
    // A request with either side zero or negative becomes 32x32, so the painter gets a real image.
    const QSize wanted =
        requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(32, 32);
    if (size)
        *size = wanted;
    // A colour part that does not parse also falls back to black.
    return tintedSymbol(name, color.isValid() ? color : QColor(Qt::black), wanted);
}

} // namespace tandrel
