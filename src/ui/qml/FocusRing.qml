import QtQuick

// The keyboard focus ring drawn around a control: shown while the control has focus that came
// from the keyboard (or was put there when the panel opened), never after a click. A halo in the
// panel's background colour lies between the control and the ring, so the ring stands out against
// the control whatever its colour.
Rectangle {
    id: ring
    property Item owner: parent
    property real inset: -4

    anchors.fill: parent
    anchors.margins: inset
    color: "transparent"
    border.width: 2
    border.color: Theme.focusRing
    visible: owner !== null && owner.visualFocus === true

    Rectangle {
        objectName: "focusHalo"
        anchors.fill: parent
        anchors.margins: ring.border.width
        radius: Math.max(0, ring.radius - ring.border.width)
        color: "transparent"
        border.width: Math.max(0, -ring.inset - ring.border.width)
        border.color: Theme.focusHalo
    }
}
