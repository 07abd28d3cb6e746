import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A borderless button with a symbol, its label stretched to the full width.
AbstractButton {
    id: control

    property string symbol
    property bool destructive: false
    readonly property color tint: destructive ? Theme.destructive : Theme.primary

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 6
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    // Qt 6.4's own press action does not emit clicked(). The click comes once the press has been
    // answered: quitting and choosing a folder wait for a dialog, and the screen reader that
    // pressed would wait with them.
    Accessible.onPressAction: Qt.callLater(() => control.clicked())

    background: Rectangle {
        radius: 5
        color: control.hovered || control.pressed ? Theme.hover : "transparent"
        anchors.fill: parent
        anchors.leftMargin: -4
        anchors.rightMargin: -4

        FocusRing {
            owner: control
            inset: 0
            radius: 6
        }
    }
    contentItem: Item {
        implicitHeight: row.implicitHeight
        RowLayout {
            id: row
            width: parent.width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Symbol {
                name: control.symbol
                color: control.tint
                size: Math.round(14 * Theme.scale)
            }
            Text {
                Layout.fillWidth: true
                text: control.text
                font.pixelSize: Theme.bodySize
                color: control.tint
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
