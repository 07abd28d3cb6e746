import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The control port, seen and changed: HTTP is on the next one. Another account or program may
// hold the pair; a change restarts sharing on the new pair, and phones find it again.
// The title has a line of its own, as the appearance's has: beside the field and the button it
// would be cut in a longer language.
ColumnLayout {
    id: setting

    objectName: "portSetting"
    Layout.fillWidth: true
    spacing: 6

    Text {
        Layout.fillWidth: true
        text: qsTr("Port")
        font.pixelSize: Theme.subheadlineSize
        color: Theme.primary
        wrapMode: Text.WordWrap
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        SpinBox {
            id: field

            objectName: "portSpinBox"
            // The field takes what the button leaves.
            Layout.fillWidth: true
            from: 1
            to: 65534
            editable: true
            value: appState.controlPort
            font.pixelSize: Theme.bodySize
            // Port numbers are written without a thousands separator.
            textFromValue: (value) => String(value)
            valueFromText: (text) => parseInt(text, 10)
            Accessible.name: qsTr("Port")
            Accessible.description: qsTr("The control port; HTTP uses the next one")

            // In the panel's colours, so that the number reads in the dark appearance too.
            background: Rectangle {
                implicitWidth: 140
                implicitHeight: 40
                color: Theme.background
                border.color: Theme.frame
            }
            // The field is what takes the focus; it shows the ring as the panel's other controls do.
            contentItem: TextInput {
                id: input

                objectName: "portField"
                // A number reads left to right in every language.
                LayoutMirroring.enabled: false
                readonly property bool visualFocus: activeFocus
                text: field.textFromValue(field.value, field.locale)
                font: field.font
                color: Theme.primary
                horizontalAlignment: Qt.AlignHCenter
                verticalAlignment: Qt.AlignVCenter
                readOnly: !field.editable
                validator: field.validator
                inputMethodHints: Qt.ImhDigitsOnly
                // A number that fits stays whole, without scrolling towards the cursor in a
                // right-to-left language.
                autoScroll: false
                Accessible.name: qsTr("Port")

                FocusRing {
                    owner: input
                    radius: 4
                }
            }
        }
        Button {
            id: apply

            objectName: "portApply"
            text: qsTr("Change")
            font.pixelSize: Theme.bodySize
            enabled: field.value !== appState.controlPort
            activeFocusOnTab: true
            Accessible.name: qsTr("Change the port")
            // Qt 6.4 reports a disabled button as enabled: the description says why it does
            // nothing yet.
            Accessible.description: enabled ? "" : qsTr("Type another port first")
            // Qt 6.4's own press action does not emit clicked().
            Accessible.onPressAction: {
                if (enabled)
                    clicked()
            }
            onClicked: {
                // The button turns disabled once the port has moved; the field keeps the focus.
                input.forceActiveFocus(Qt.TabFocusReason)
                appState.choosePort(field.value)
                field.value = Qt.binding(() => appState.controlPort)
            }
        }
    }
}
