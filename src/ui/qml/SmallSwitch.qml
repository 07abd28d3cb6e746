import QtQuick
import QtQuick.Controls

// A switch of the small control size: the label, then the switch at the trailing edge (the left
// one in a right-to-left language).
Switch {
    id: control

    padding: 0
    spacing: 8
    font.pixelSize: Theme.bodySize
    Accessible.name: text
    Accessible.ignored: !visible
    // Qt 6.4's own actions flip `checked` without toggled(), which would leave the drawn state
    // apart from the setting: they go the way of a click instead.
    Accessible.onPressAction: control.actAsClicked()
    Accessible.onToggleAction: control.actAsClicked()

    function actAsClicked() {
        toggle()
        toggled()
    }

    indicator: Rectangle {
        x: control.mirrored ? 0 : control.width - width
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
            x: control.checked !== control.mirrored ? parent.width - width - 2 : 2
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
        leftPadding: control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.mirrored ? 0 : control.indicator.width + control.spacing
        text: control.text
        font: control.font
        color: Theme.primary
        verticalAlignment: Text.AlignVCenter
        // A longer language takes a second line rather than losing its end.
        wrapMode: Text.WordWrap
    }
}
