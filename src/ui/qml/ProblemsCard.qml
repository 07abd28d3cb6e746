import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// What keeps phones from finding or using this computer, one card each: the problem in one line,
// a short explanation, and the command that fixes it with a button that copies it. Absent while
// nothing is wrong.
MenuSection {
    id: section
    objectName: "problemsCard"
    title: qsTr("Problems")
    visible: appState.problems.length > 0

    // Says a problem that appears or clears while the panel is open.
    property Announcer announcer
    // The summaries last shown, to tell which problems are new and which have gone.
    property var shown: []
    // The first copy button, where the keyboard starts while something is wrong.
    readonly property Item firstControl: problems.count > 0 ? problems.itemAt(0).copyButton : null
    // Every change of the problems makes the cards anew. A copy button that had the focus hands it
    // to the one in its place once the new cards are there: the place and how the focus came are
    // kept until then.
    property int refocusAt: -1
    property int refocusReason: Qt.OtherFocusReason
    // The focus had to leave the card: no problem is left to take it.
    signal focusLeft

    function refocus() {
        if (refocusAt < 0)
            return
        const at = Math.min(refocusAt, problems.count - 1)
        refocusAt = -1
        if (at >= 0)
            problems.itemAt(at).copyButton.forceActiveFocus(refocusReason)
        else
            focusLeft()
    }

    // The copy button's name says which problem its command fixes.
    function copyName(check) {
        return ({
                    "dnsSd": qsTr("Copy the command that starts Avahi"),
                    "firewall": qsTr("Copy the command that opens the firewall"),
                    "network": qsTr("Copy the command that connects to the Wi-Fi"),
                    "port": qsTr("Copy the command that changes the port"),
                    "folder": qsTr("Copy the command that fixes the folder"),
                    "watchLimit": qsTr("Copy the command that raises the watch limit"),
                    "listing": qsTr("Copy the command that fixes the listing")
                })[check] || qsTr("Copy the command")
    }
    function unbreakable(command) {
        return command.replace(/(\S)(?=\S)/g, "$1\u2060")
    }
    function summaries() {
        return appState.problems.map(problem => problem.summary)
    }
    Component.onCompleted: shown = summaries()
    Connections {
        target: appState
        function onProblemsChanged() {
            const now = section.summaries()
            const open = section.Window.window !== null && section.Window.window.visible
            if (open && section.announcer) {
                const words = now.filter(s => !section.shown.includes(s)).concat(
                          section.shown.filter(s => !now.includes(s)).map(
                              s => qsTr("Solved: %1").arg(s)))
                if (words.length > 0)
                    section.announcer.say(words.join(". "))
            }
            section.shown = now
        }
    }

    Repeater {
        id: problems
        model: appState.problems
        onItemRemoved: (index, item) => {
            if (!item.copyButton.activeFocus)
                return
            section.refocusAt = index
            section.refocusReason = item.copyButton.focusReason
            Qt.callLater(section.refocus)
        }

        Card {
            id: card
            objectName: "problem"
            required property var modelData
            // True for 0.9 s after the fix was copied, as with the pairing code.
            property bool copied: false
            readonly property Item copyButton: copyFix

            Timer {
                id: copiedReset
                interval: 900
                onTriggered: card.copied = false
            }

            ColumnLayout {
                width: parent.width
                spacing: 4

                SpokenText {
                    objectName: "problemSummary"
                    Layout.fillWidth: true
                    text: card.modelData.summary
                    font.pixelSize: Theme.subheadlineSize
                    font.weight: Font.Medium
                    color: Theme.destructive
                    wrapMode: Text.WordWrap
                }
                SpokenText {
                    objectName: "problemDetail"
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: card.modelData.detail
                    font.pixelSize: Theme.caption2Size
                    color: Theme.secondary
                    wrapMode: Text.WordWrap
                }
                SpokenText {
                    objectName: "problemFix"
                    LayoutMirroring.enabled: false
                    horizontalAlignment: Text.AlignLeft
                    Layout.fillWidth: true
                    visible: card.modelData.fix !== ""
                    // A command breaks only between its words, so what is read is what is
                    // copied: a word joiner after each of its characters but the last of a word
                    // takes away the breaks after "-", "/" and "=". A word longer than the card
                    // still breaks rather than run out of it.
                    text: section.unbreakable(card.modelData.fix)
                    Accessible.name: card.modelData.fix
                    font.pixelSize: Theme.caption2Size
                    font.family: "monospace"
                    color: Theme.primary
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
                AbstractButton {
                    id: copyFix
                    objectName: "copyFix"
                    visible: card.modelData.fix !== ""
                    // Below the command, at the end of the line: the command has the card's
                    // whole width.
                    Layout.alignment: Qt.AlignRight
                    implicitWidth: copyLabel.implicitWidth + 12
                    implicitHeight: copyLabel.implicitHeight + 6
                    // Stays enabled, so that the focus stays here and a screen reader
                    // reads the new name; a press while "Copied" shows does nothing.
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: card.copied ? qsTr("Copied") : section.copyName(card.modelData.check)
                    Accessible.ignored: !visible
                    // Qt 6.4's own press action does not emit clicked().
                    Accessible.onPressAction: clicked()
                    ToolTip.visible: hovered
                    ToolTip.text: card.copied ? qsTr("Copied") : qsTr("Copy the command")
                    ToolTip.delay: 600
                    onClicked: {
                        if (card.copied)
                            return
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
                        //: Copies the command beside it.
                        text: card.copied ? qsTr("Copied") : qsTr("Copy")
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
