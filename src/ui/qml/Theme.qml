pragma Singleton
import QtQuick

// The named colours and fonts of the panel, for light and dark.
QtObject {
    readonly property bool dark: appState.dark

    readonly property color background: dark ? "#2b2b2d" : "#ececec"
    readonly property color primary: dark ? "#f2f2f2" : "#1d1d1f"
    readonly property color secondary: dark ? Qt.rgba(1, 1, 1, 0.58) : Qt.rgba(0, 0, 0, 0.55)
    readonly property color quaternary: dark ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(0, 0, 0, 0.18)
    readonly property color accent: dark ? "#0a84ff" : "#007aff"
    readonly property color orange: dark ? "#ff9f0a" : "#c76a00"
    readonly property color destructive: dark ? "#ff453a" : "#d70015"
    readonly property color divider: dark ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(0, 0, 0, 0.12)
    readonly property color hover: dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.06)

    readonly property int bodySize: 13
    readonly property int headlineSize: 13
    readonly property int subheadlineSize: 12
    readonly property int captionSize: 11
    readonly property int caption2Size: 10

    function withOpacity(c, opacity) {
        return Qt.rgba(c.r, c.g, c.b, c.a * opacity)
    }
    // The form the symbol image provider reads: hex digits, alpha first when not opaque.
    function hex(c) {
        return String(c).substring(1)
    }
}
