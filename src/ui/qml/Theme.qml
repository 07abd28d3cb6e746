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
    // Drawn between a control and its focus ring, so that the ring keeps its contrast whatever
    // the control's own colour (a switch that is on is the accent too).
    readonly property color focusHalo: background
    // The pop-up's edge, so that it stands out over a window of the same colour.
    readonly property color frame: dark ? Qt.rgba(1, 1, 1, 0.28) : Qt.rgba(0, 0, 0, 0.3)
    readonly property color toolTipBackground: dark ? "#3a3a3c" : "#fbfbfb"
    // What a card's faint background comes to over the panel's.
    readonly property color card: Qt.tint(background, withOpacity(quaternary, 0.35))
    // The appearance choice: its track over the card, the chosen segment and that segment's text.
    // In dark the track is sunk below the card, so that the accent stands out from it.
    readonly property color track: dark ? Qt.tint(card, Qt.rgba(0, 0, 0, 0.3))
                                        : Qt.tint(card, withOpacity(quaternary, 0.55))
    readonly property color selectedSegment: accent
    readonly property color selectedSegmentText: dark ? "#000000" : "#ffffff"

    // The desktop's font size is the body size; the others keep their proportions to it.
    readonly property real fontBase: desktopFontPixels > 0 ? desktopFontPixels : 13
    readonly property int bodySize: Math.round(fontBase)
    readonly property int headlineSize: Math.round(fontBase)
    readonly property int subheadlineSize: Math.round(fontBase * 12 / 13)
    // No text is smaller than the desktop's small font: 11 px at the design size, never less.
    readonly property int smallestSize: Math.max(11, Math.round(fontBase * 11 / 13))
    readonly property int captionSize: smallestSize
    readonly property int caption2Size: smallestSize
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
