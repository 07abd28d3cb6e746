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
        text: qsTr("Appearance")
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
        Accessible.name: qsTr("Appearance")

        readonly property var choices: ["system", "light", "dark"]
        // Chooses the segment `step` places after the current one, and takes the focus there.
        function move(step) {
            const count = choices.length
            const next = (choices.indexOf(appState.appearance) + step + count) % count
            appState.appearance = choices[next]
            segments.itemAt(next).forceActiveFocus(Qt.TabFocusReason)
        }

        // A layout, which keeps the segments inside the track when a right-to-left language
        // turns it around.
        RowLayout {
            anchors.fill: parent
            anchors.margins: 2
            spacing: 0
            Repeater {
                id: segments
                model: [{
                        "raw": "system",
                        //: The panel follows the desktop's light or dark style.
                        "label": qsTr("System")
                    }, {
                        "raw": "light",
                        "label": qsTr("Light")
                    }, {
                        "raw": "dark",
                        "label": qsTr("Dark")
                    }]
                // A RadioButton, since Qt gives any other checkable button the check box role.
                delegate: RadioButton {
                    id: segment
                    required property var modelData
                    objectName: "appearance_" + modelData.raw
                    Layout.preferredWidth: (track.width - 4) / 3
                    Layout.fillHeight: true
                    // The setting decides which one is checked, never the group.
                    autoExclusive: false
                    checked: appState.appearance === modelData.raw
                    text: modelData.label
                    // Only the chosen segment is a tab stop.
                    focusPolicy: checked ? Qt.StrongFocus : Qt.ClickFocus
                    Accessible.name: text
                    // Qt 6.4's own actions flip `checked` without choosing.
                    Accessible.onPressAction: segment.clicked()
                    Accessible.onToggleAction: segment.clicked()
                    // Left and right as the segments lie: turned around in a right-to-left language.
                    Keys.onLeftPressed: track.move(segment.mirrored ? 1 : -1)
                    Keys.onUpPressed: track.move(-1)
                    Keys.onRightPressed: track.move(segment.mirrored ? -1 : 1)
                    Keys.onDownPressed: track.move(1)
                    onClicked: {
                        appState.appearance = modelData.raw
                        checked = Qt.binding(() => appState.appearance === segment.modelData.raw)
                    }
                    padding: 0
                    indicator: null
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
