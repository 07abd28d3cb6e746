import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The appearance choice: a title and a segmented control, written to "appAppearance" at once.
// For the keyboard and assistive technology it is a radio group: one tab stop, on the chosen
// segment, and the arrow keys move the choice.
ColumnLayout {
    spacing: 6
    Layout.fillWidth: true

    Text {
        text: "Appearance"
        font.pixelSize: Theme.subheadlineSize
        color: Theme.primary
    }
    Rectangle {
        id: track
        objectName: "appearancePicker"
        Layout.fillWidth: true
        implicitHeight: Math.round(22 * Theme.scale)
        radius: 6
        color: Theme.track
        Accessible.role: Accessible.Grouping
        Accessible.name: "Appearance"

        readonly property var choices: ["system", "light", "dark"]
        // Chooses the segment `step` places after the current one, and takes the focus there.
        function move(step) {
            const count = choices.length
            const next = (choices.indexOf(appState.appearance) + step + count) % count
            appState.appearance = choices[next]
            segments.itemAt(next).forceActiveFocus(Qt.TabFocusReason)
        }

        Row {
            anchors.fill: parent
            anchors.margins: 2
            Repeater {
                id: segments
                model: [{
                        "raw": "system",
                        "label": "System"
                    }, {
                        "raw": "light",
                        "label": "Light"
                    }, {
                        "raw": "dark",
                        "label": "Dark"
                    }]
                delegate: AbstractButton {
                    id: segment
                    required property var modelData
                    objectName: "appearance_" + modelData.raw
                    width: (track.width - 4) / 3
                    height: track.height - 4
                    checkable: true
                    checked: appState.appearance === modelData.raw
                    text: modelData.label
                    // Only the chosen segment is a tab stop.
                    focusPolicy: checked ? Qt.StrongFocus : Qt.ClickFocus
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: text
                    Accessible.checkable: true
                    Accessible.checked: checked
                    Keys.onLeftPressed: track.move(-1)
                    Keys.onUpPressed: track.move(-1)
                    Keys.onRightPressed: track.move(1)
                    Keys.onDownPressed: track.move(1)
                    onClicked: {
                        appState.appearance = modelData.raw
                        checked = Qt.binding(() => appState.appearance === segment.modelData.raw)
                    }
                    background: Rectangle {
                        radius: 5
                        color: segment.checked ? Theme.selectedSegment : "transparent"

                        FocusRing {
                            owner: segment
                            radius: 9
                        }
                    }
                    contentItem: Text {
                        text: segment.text
                        font.pixelSize: Theme.captionSize
                        font.weight: segment.checked ? Font.Medium : Font.Normal
                        color: segment.checked ? Theme.selectedSegmentText : Theme.primary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
