import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What keeps phones from finding or using this computer, one card each: the problem in one line,
// a short explanation, and the command that fixes it with a button that copies it. Absent while
// nothing is wrong.
MenuSection {
    id: section
    objectName: "problemsCard"
    title: "Problems"
    visible: appState.problems.length > 0

    Repeater {
        model: appState.problems

        Card {
            id: card
            objectName: "problem"
            required property var modelData
            // True for 0.9 s after the fix was copied, as with the pairing code.
            property bool copied: false

            Timer {
                id: copiedReset
                interval: 900
                onTriggered: card.copied = false
            }

            ColumnLayout {
                width: parent.width
                spacing: 4

                Text {
                    objectName: "problemSummary"
                    Layout.fillWidth: true
                    text: card.modelData.summary
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.Medium
                    color: Theme.destructive
                    wrapMode: Text.WordWrap
                    Accessible.name: text
                }
                Text {
                    objectName: "problemDetail"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.modelData.detail
                    font.pixelSize: Theme.caption2Size
                    color: Theme.secondary
                    wrapMode: Text.WordWrap
                    Accessible.name: text
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: card.modelData.fix !== ""
                    spacing: 6

                    Text {
                        objectName: "problemFix"
                        Layout.fillWidth: true
                        text: card.modelData.fix
                        font.pixelSize: Theme.caption2Size
                        font.family: "monospace"
                        color: Theme.primary
                        // A command breaks only between its words, so what is read is what is
                        // copied.
                        wrapMode: Text.WordWrap
                        Accessible.name: text
                    }
                    AbstractButton {
                        id: copyFix
                        objectName: "copyFix"
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: copyLabel.implicitWidth + 12
                        implicitHeight: copyLabel.implicitHeight + 6
                        enabled: !card.copied
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: card.copied ? "Copied" : "Copy the command"
                        ToolTip.visible: hovered
                        ToolTip.text: Accessible.name
                        ToolTip.delay: 600
                        onClicked: {
                            appState.copyText(card.modelData.fix)
                            card.copied = true
                            copiedReset.restart()
                        }
                        background: Chip {
                            chipRadius: 5
                            FocusRing {
                                owner: copyFix
                                radius: 9
                            }
                        }
                        contentItem: Text {
                            id: copyLabel
                            text: card.copied ? "Copied" : "Copy"
                            font.pixelSize: Theme.caption2Size
                            color: Theme.primary
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                }
            }
        }
    }
}
