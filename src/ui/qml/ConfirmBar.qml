import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A question asked in place, with a cancel and a confirming button. Escape cancels; focus starts
// on the cancelling button, so that a stray Space or Return changes nothing.
ColumnLayout {
    id: bar

    property string question
    property string confirmText
    property string cancelText: qsTr("Cancel")
    property bool destructive: true
    signal confirmed
    signal cancelled

    function focusCancel() {
        cancelButton.forceActiveFocus(Qt.TabFocusReason)
    }

    spacing: 8
    // A question to answer before going on: a screen reader says it on entering the buttons.
    Accessible.role: Accessible.Dialog
    Accessible.name: question
    Accessible.ignored: !visible
    Keys.onEscapePressed: event => {
        event.accepted = true
        bar.cancelled()
    }

    component BarButton: AbstractButton {
        id: button
        property color tint: Theme.primary
        hoverEnabled: true
        padding: 4
        leftPadding: 10
        rightPadding: 10
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.ignored: !visible
        // Qt 6.4's own press action does not emit clicked().
        Accessible.onPressAction: clicked()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        // On the panel's own colour, where every tint keeps its contrast.
        background: Rectangle {
            radius: 6
            color: Theme.background
            border.color: button.hovered || button.pressed ? Theme.secondary : Theme.frame
            FocusRing {
                owner: button
                radius: 10
            }
        }
        contentItem: Text {
            text: button.text
            font.pixelSize: Theme.subheadlineSize
            font.weight: Font.Medium
            color: button.tint
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }

    SpokenText {
        objectName: "confirmQuestion"
        Layout.fillWidth: true
        text: bar.question
        font.pixelSize: Theme.subheadlineSize
        color: Theme.primary
        wrapMode: Text.WordWrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Item {
            Layout.fillWidth: true
        }
        BarButton {
            id: cancelButton
            objectName: "confirmCancel"
            text: bar.cancelText
            onClicked: bar.cancelled()
        }
        BarButton {
            objectName: "confirmAccept"
            text: bar.confirmText
            tint: bar.destructive ? Theme.destructive : Theme.primary
            onClicked: bar.confirmed()
        }
    }
}
