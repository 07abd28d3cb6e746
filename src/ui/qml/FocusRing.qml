import QtQuick

// The keyboard focus ring drawn around a control: shown while the control has focus that came
// from the keyboard (or was put there when the panel opened), never after a click.
Rectangle {
    property Item owner: parent
    property real inset: -2

    anchors.fill: parent
    anchors.margins: inset
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRing
    visible: owner !== null && owner.visualFocus === true
}
