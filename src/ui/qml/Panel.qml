import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The tray panel: problems, sharing state, pairing code, paired devices, options, folder and quit.
Rectangle {
    id: panel
    objectName: "panel"

    // True for 0.9 s after the code was copied.
    property bool pinCopied: false
    readonly property int chipRadius: 8

    width: 288
    implicitHeight: column.implicitHeight + 28
    height: implicitHeight
    color: Theme.background

    function panelOpened() {
        appState.refreshPairingState()
        appState.rereadLaunchAtLogin()
    }
    function panelClosed() {
        pinCopyResetTask.stop()
        pinCopied = false
    }
    function copyPairingCode() {
        appState.copyPairingCode()
        pinCopied = true
        pinCopyResetTask.restart()
    }
    function regeneratePairingCode() {
        pinCopyResetTask.stop()
        pinCopied = false
        appState.regeneratePIN()
    }

    Timer {
        id: pinCopyResetTask
        objectName: "pinCopyResetTask"
        interval: 900
        onTriggered: panel.pinCopied = false
    }
    // 0 shows the code, 1 the checkmark; every change of pinCopied moves it with the panel spring.
    PanelSpring {
        id: copiedSpring
        target: panel.pinCopied ? 1 : 0
    }

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 14

        ProblemsCard {}

        // Header
        RowLayout {
            objectName: "header"
            Layout.fillWidth: true
            spacing: 10

            Rectangle {
                objectName: "statusDot"
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 6
                implicitWidth: 8
                implicitHeight: 8
                radius: 4
                color: appState.isServing ? Theme.accent : Theme.withOpacity(Theme.secondary, 0.45)
                Accessible.ignored: true
            }
            Column {
                Layout.fillWidth: true
                spacing: 3

                Text {
                    objectName: "statusText"
                    text: appState.isServing ? "Sharing" : "Not sharing"
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.Bold
                    color: Theme.primary
                }
                // Two lines of width hold about twice the width of text; the middle is cut
                // before wrapping so both ends of the path stay in view.
                TextMetrics {
                    id: pathMetrics
                    font: folderPath.font
                    text: appState.folderPath
                    elide: Text.ElideMiddle
                    elideWidth: Math.max(0, 2 * folderPath.width - 2 * Theme.captionSize)
                }
                Text {
                    id: folderPath
                    objectName: "folderPath"
                    width: parent.width
                    text: pathMetrics.elidedText
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondary
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignLeft
                    Accessible.name: appState.folderPath
                }
                Text {
                    objectName: "cableLine"
                    readonly property string tip: "One or more USB‑C devices are connected for sync"
                    text: appState.usbPathActive ? "USB‑C path active" : " "
                    font.pixelSize: Theme.caption2Size
                    color: Theme.secondary
                    opacity: appState.usbPathActive ? 1 : 0
                    Accessible.ignored: !appState.usbPathActive
                    Accessible.name: text
                    HoverHandler {
                        id: cableHover
                    }
                    ToolTip.visible: cableHover.hovered && appState.usbPathActive
                    ToolTip.text: tip
                    ToolTip.delay: 600
                }
            }
        }

        MenuSection {
            title: "Pairing code"

            Card {
                RowLayout {
                    width: parent.width
                    spacing: 8

                    AbstractButton {
                        id: copyButton
                        objectName: "copyButton"
                        readonly property string tip: panel.pinCopied ? "Copied" : "Copy pairing code"
                        enabled: !panel.pinCopied
                        hoverEnabled: true
                        Layout.fillHeight: true
                        Accessible.role: Accessible.Button
                        Accessible.name: panel.pinCopied ? "Copied" : appState.pairingPIN
                        Accessible.description: "Copies the pairing code"
                        ToolTip.visible: hovered
                        ToolTip.text: tip
                        ToolTip.delay: 600
                        onClicked: panel.copyPairingCode()

                        background: Chip {
                            chipRadius: panel.chipRadius
                        }
                        contentItem: Item {
                            implicitWidth: widthKeeper.implicitWidth + 20
                            implicitHeight: widthKeeper.implicitHeight + 12

                            // Gives the chip the width of the code in both states.
                            Text {
                                id: widthKeeper
                                anchors.centerIn: parent
                                text: appState.pairingPIN
                                font.pixelSize: 26
                                font.weight: Font.DemiBold
                                font.family: "monospace"
                                font.letterSpacing: 2
                                opacity: 0
                                Accessible.ignored: true
                            }
                            Text {
                                objectName: "pinText"
                                anchors.centerIn: parent
                                text: appState.pairingPIN
                                font: widthKeeper.font
                                color: Theme.primary
                                visible: opacity > 0.001
                                opacity: Math.max(0, Math.min(1, 1 - copiedSpring.value))
                                scale: 0.96 + 0.04 * (1 - copiedSpring.value)
                                Accessible.ignored: panel.pinCopied
                            }
                            Symbol {
                                id: checkmark
                                objectName: "checkmark"
                                property real bounce: 1
                                anchors.centerIn: parent
                                name: "checkmark"
                                size: 22
                                color: Theme.primary
                                visible: panel.pinCopied
                                opacity: Math.max(0, Math.min(1, copiedSpring.value))
                                scale: (0.7 + 0.3 * copiedSpring.value) * bounce
                                Accessible.role: Accessible.StaticText
                                Accessible.name: "Copied"
                                Accessible.ignored: !panel.pinCopied
                            }
                            Connections {
                                target: panel
                                function onPinCopiedChanged() {
                                    bounceEffect.restart()
                                }
                            }
                            SequentialAnimation {
                                id: bounceEffect
                                NumberAnimation {
                                    target: checkmark
                                    property: "bounce"
                                    to: 1.18
                                    duration: 140
                                    easing.type: Easing.OutQuad
                                }
                                NumberAnimation {
                                    target: checkmark
                                    property: "bounce"
                                    to: 1
                                    duration: 220
                                    easing.type: Easing.OutBack
                                }
                            }
                        }
                    }

                    AbstractButton {
                        objectName: "regenerateButton"
                        readonly property string tip: "Generate a new pairing code"
                        Layout.fillHeight: true
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: tip
                        ToolTip.visible: hovered
                        ToolTip.text: tip
                        ToolTip.delay: 600
                        onClicked: panel.regeneratePairingCode()

                        background: Chip {
                            chipRadius: panel.chipRadius
                        }
                        contentItem: Item {
                            implicitWidth: 15 + 20
                            Symbol {
                                anchors.centerIn: parent
                                name: "arrow.clockwise"
                                size: 15
                                color: Theme.primary
                            }
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
            Card {
                objectName: "rateLimitCard"
                visible: appState.rateLimitStatus !== ""
                Text {
                    objectName: "rateLimitText"
                    width: parent.width
                    text: appState.rateLimitStatus
                    font.pixelSize: Theme.captionSize
                    color: Theme.orange
                    wrapMode: Text.WordWrap
                }
            }
        }

        MenuSection {
            title: "Paired devices"

            Card {
                visible: appState.pairedClients.length === 0
                Text {
                    objectName: "noDevices"
                    topPadding: 2
                    bottomPadding: 2
                    text: "None yet"
                    font.pixelSize: Theme.subheadlineSize
                    color: Theme.secondary
                }
            }
            Repeater {
                model: appState.pairedClients
                delegate: Card {
                    id: deviceCard
                    required property var modelData
                    required property int index
                    objectName: "device_" + index
                    readonly property string clientId: modelData.clientId
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.kind + ", " + modelData.name

                    RowLayout {
                        width: parent.width
                        spacing: 8

                        Item {
                            implicitWidth: 18
                            implicitHeight: 18
                            Accessible.ignored: true
                            Symbol {
                                objectName: "deviceSymbol"
                                anchors.centerIn: parent
                                name: ({
                                        "ipad": "ipad",
                                        "ipod": "ipod",
                                        "mac": "laptopcomputer"
                                    })[deviceCard.modelData.kind] || "iphone"
                                size: 16
                                color: Theme.secondary
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "deviceName"
                                Layout.fillWidth: true
                                text: deviceCard.modelData.name
                                font.pixelSize: Theme.subheadlineSize
                                font.weight: Font.Medium
                                color: Theme.primary
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Text {
                                objectName: "deviceDate"
                                Layout.fillWidth: true
                                text: deviceCard.modelData.date
                                font.pixelSize: Theme.caption2Size
                                color: Theme.secondary
                                maximumLineCount: 1
                                elide: Text.ElideRight
                            }
                        }
                        AbstractButton {
                            objectName: "deleteButton"
                            readonly property string tip: "Delete"
                            implicitWidth: 22
                            implicitHeight: 22
                            hoverEnabled: true
                            Accessible.role: Accessible.Button
                            Accessible.name: tip
                            ToolTip.visible: hovered
                            ToolTip.text: tip
                            ToolTip.delay: 600
                            onClicked: appState.revokeClient(deviceCard.clientId)
                            background: Rectangle {
                                radius: 5
                                color: parent.hovered ? Theme.hover : "transparent"
                            }
                            contentItem: Item {
                                Symbol {
                                    anchors.centerIn: parent
                                    name: "trash"
                                    size: 14
                                    color: Theme.destructive
                                }
                            }
                        }
                    }
                }
            }
        }

        MenuSection {
            title: "Options"

            Card {
                ColumnLayout {
                    width: parent.width
                    spacing: 10

                    AppearancePicker {}
                    SmallSwitch {
                        objectName: "showMenuBarIconSwitch"
                        Layout.fillWidth: true
                        text: "Show menu bar icon"
                        checked: appState.showMenuBarIcon
                        onToggled: {
                            appState.showMenuBarIcon = checked
                            checked = Qt.binding(() => appState.showMenuBarIcon)
                        }
                    }
                    SmallSwitch {
                        objectName: "openAtLoginSwitch"
                        Layout.fillWidth: true
                        text: "Open at login"
                        checked: appState.launchAtLogin
                        onToggled: {
                            appState.setLaunchAtLogin(checked)
                            checked = Qt.binding(() => appState.launchAtLogin)
                        }
                    }
                    Text {
                        objectName: "launchAtLoginError"
                        Layout.fillWidth: true
                        visible: appState.launchAtLoginError !== ""
                        text: appState.launchAtLoginError
                        font.pixelSize: Theme.captionSize
                        color: Theme.orange
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }

        // Footer
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: 8

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.divider
            }
            FooterButton {
                objectName: "chooseFolderButton"
                text: "Choose Folder…"
                symbol: "folder"
                onClicked: appState.chooseFolder()
            }
            FooterButton {
                objectName: "quitButton"
                text: "Quit Tandrel"
                symbol: "power"
                destructive: true
                onClicked: appState.quit()
            }
        }
    }
}
