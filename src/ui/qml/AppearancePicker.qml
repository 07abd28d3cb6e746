import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The appearance choice: a title and a segmented control, written to "appAppearance" at once.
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
        implicitHeight: 22
        radius: 6
        color: Theme.withOpacity(Theme.quaternary, 0.55)
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Appearance"

        Row {
            anchors.fill: parent
            anchors.margins: 2
            Repeater {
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
                    Accessible.role: Accessible.PageTab
                    Accessible.name: text
                    onClicked: {
                        appState.appearance = modelData.raw
                        checked = Qt.binding(() => appState.appearance === segment.modelData.raw)
                    }
                    background: Rectangle {
                        radius: 5
                        color: segment.checked ? (Theme.dark ? "#636366" : "white") : "transparent"
                        border.color: segment.checked && !Theme.dark ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
                    }
                    contentItem: Text {
                        text: segment.text
                        font.pixelSize: Theme.captionSize
                        font.weight: segment.checked ? Font.Medium : Font.Normal
                        color: Theme.primary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
