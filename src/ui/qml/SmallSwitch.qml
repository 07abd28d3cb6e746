import QtQuick
import QtQuick.Controls

// A switch of the small control size: the label, then the switch at the trailing edge.
Switch {
    id: control

    padding: 0
    spacing: 8
    font.pixelSize: Theme.bodySize
    Accessible.name: text

    indicator: Rectangle {
        x: control.width - width
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 16
        radius: 8
        color: control.checked ? Theme.accent : Theme.switchOff
        opacity: control.enabled ? 1 : 0.5

        FocusRing {
            owner: control
            radius: 12
        }

        Rectangle {
            x: control.checked ? parent.width - width - 2 : 2
            y: 2
            width: 12
            height: 12
            radius: 6
            color: "white"
            border.color: Qt.rgba(0, 0, 0, 0.15)
            Behavior on x {
                NumberAnimation {
                    duration: 120
                }
            }
        }
    }
    contentItem: Text {
        rightPadding: control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: Theme.primary
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
