pragma Singleton
import QtQuick

// The named colours and fonts of the panel, for light and dark. Text colours keep 4.5:1 and
// control colours 3:1 against the panel and its cards in both (checked by the tests).
QtObject {
    readonly property bool dark: appState.dark

    readonly property color background: dark ? "#2b2b2d" : "#ececec"
    readonly property color primary: dark ? "#f2f2f2" : "#1d1d1f"
    readonly property color secondary: dark ? Qt.rgba(1, 1, 1, 0.62) : Qt.rgba(0, 0, 0, 0.62)
    readonly property color quaternary: dark ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(0, 0, 0, 0.18)
    readonly property color accent: dark ? "#409cff" : "#0064d2"
    readonly property color orange: dark ? "#ff9f0a" : "#8f4500"
    // Failures: the status dot and the reason under the header.
    readonly property color warning: orange
    readonly property color destructive: dark ? "#ff8078" : "#9e000e"
    readonly property color divider: dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.12)
    readonly property color hover: dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.06)
    // The track of a switch that is off.
    readonly property color switchOff: dark ? Qt.rgba(1, 1, 1, 0.45) : Qt.rgba(0, 0, 0, 0.45)
    readonly property color focusRing: accent
    // The pop-up's edge, so that it stands out over a window of the same colour.
    readonly property color frame: dark ? Qt.rgba(1, 1, 1, 0.28) : Qt.rgba(0, 0, 0, 0.3)
    readonly property color toolTipBackground: dark ? "#3a3a3c" : "#fbfbfb"
    // What a card's faint background comes to over the panel's.
    readonly property color card: Qt.tint(background, withOpacity(quaternary, 0.35))

    // The desktop's font size is the body size; the others keep their proportions to it.
    readonly property real fontBase: desktopFontPixels > 0 ? desktopFontPixels : 13
    readonly property int bodySize: Math.round(fontBase)
    readonly property int headlineSize: Math.round(fontBase)
    readonly property int subheadlineSize: Math.round(fontBase * 12 / 13)
    readonly property int captionSize: Math.round(fontBase * 11 / 13)
    readonly property int caption2Size: Math.round(fontBase * 10 / 13)
    readonly property int codeSize: Math.round(fontBase * 2)
    // How much larger than the design size the desktop's text is; the panel grows with it.
    readonly property real scale: Math.max(1, fontBase / 13)

    function withOpacity(c, opacity) {
        return Qt.rgba(c.r, c.g, c.b, c.a * opacity)
    }
    // The form the symbol image provider reads: hex digits, alpha first when not opaque.
    function hex(c) {
        return String(c).substring(1)
    }
}
