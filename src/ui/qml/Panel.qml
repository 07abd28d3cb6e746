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
    // Set by the window: the tallest the panel may be on its screen; the device list and the
    // options scroll within what is left.
    property real maxHeight: 100000
    // Hanging from the tray icon, without a window frame of its own.
    property bool popup: false
    // The device whose removal is being asked about, by clientId.
    property string removing: ""
    // Closing the window would leave nothing on screen: quit, or keep sharing?
    property bool askingClose: false
    // The copy button had keyboard focus when it was disabled by a copy.
    property bool copyHadFocus: false
    readonly property QtObject theme: Theme
    readonly property bool failed: appState.failure !== ""

    width: Math.round(288 * Theme.scale)
    implicitHeight: column.implicitHeight + 28
    height: implicitHeight
    color: Theme.background
    border.width: popup ? 1 : 0
    border.color: Theme.frame

    function panelOpened() {
        appState.refreshPairingState()
        scroller.contentY = 0
        // A fresh start for the keyboard each time: the focus is where the user can see it.
        copyButton.forceActiveFocus(Qt.TabFocusReason)
    }
    function panelClosed() {
        pinCopyResetTask.stop()
        pinCopied = false
        removing = ""
        askingClose = false
    }
    function copyPairingCode() {
        copyHadFocus = copyButton.activeFocus
        appState.copyPairingCode()
        pinCopied = true
        pinCopyResetTask.restart()
    }
    function regeneratePairingCode() {
        pinCopyResetTask.stop()
        pinCopied = false
        appState.regeneratePIN()
    }
    function askOnClose() {
        askingClose = true
        closeQuestion.focusCancel()
    }
    // Scrolls the list so that `item`, when it is inside it, is in view.
    function reveal(item) {
        for (let up = item; up; up = up.parent) {
            if (up === scroller.contentItem) {
                const top = item.mapToItem(scroller.contentItem, 0, 0).y - 6
                const bottom = top + item.height + 12
                if (top < scroller.contentY)
                    scroller.contentY = Math.max(0, top)
                else if (bottom > scroller.contentY + scroller.height)
                    scroller.contentY = Math.min(scroller.contentHeight - scroller.height,
                                                 bottom - scroller.height)
                return
            }
        }
    }

    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: reveal(focusedItem)

    Timer {
        id: pinCopyResetTask
        objectName: "pinCopyResetTask"
        interval: 900
        onTriggered: {
            panel.pinCopied = false
            // Disabling the button took the focus away; give it back where it was.
            if (panel.copyHadFocus)
                copyButton.forceActiveFocus(Qt.TabFocusReason)
        }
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
            id: header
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
                color: panel.failed ? Theme.warning : appState.isServing
                                      ? Theme.accent : Theme.withOpacity(Theme.secondary, 0.45)
                Accessible.ignored: true
            }
            Column {
                Layout.fillWidth: true
                spacing: 3

                Text {
                    objectName: "statusText"
                    text: appState.isServing && !panel.failed ? "Sharing" : "Not sharing"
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
                    objectName: "failureText"
                    visible: panel.failed
                    width: parent.width
                    text: appState.failure
                    font.pixelSize: Theme.captionSize
                    color: Theme.warning
                    wrapMode: Text.WordWrap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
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
                    PanelToolTip {
                        shown: cableHover.hovered && appState.usbPathActive
                        text: parent.tip
                    }
                }
            }
        }

        Card {
            id: closeCard
            objectName: "closeQuestion"
            visible: panel.askingClose
            ConfirmBar {
                id: closeQuestion
                width: parent.width
                question: "Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back."
                cancelText: "Keep Sharing"
                confirmText: "Quit"
                onCancelled: {
                    panel.askingClose = false
                    appState.closeWithoutTray = "keep"
                    panel.Window.window.close()
                }
                onConfirmed: {
                    panel.askingClose = false
                    appState.closeWithoutTray = "quit"
                    appState.quit()
                }
            }
        }

        MenuSection {
            id: pairingSection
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
                        Accessible.name: panel.pinCopied ? "Copied" : "Copy pairing code"
                        // The digits one by one, as a screen reader should say them.
                        Accessible.description: "Copies the pairing code " + appState.pairingPIN.split("").join(" ")
                        PanelToolTip {
                            text: copyButton.tip
                        }
                        onClicked: panel.copyPairingCode()

                        background: Chip {
                            chipRadius: panel.chipRadius
                            FocusRing {
                                owner: copyButton
                                radius: panel.chipRadius + 2
                            }
                        }
                        contentItem: Item {
                            implicitWidth: widthKeeper.implicitWidth + 20
                            implicitHeight: widthKeeper.implicitHeight + 12

                            // Gives the chip the width of the code in both states.
                            Text {
                                id: widthKeeper
                                anchors.centerIn: parent
                                text: appState.pairingPIN
                                font.pixelSize: Theme.codeSize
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
                                size: Math.round(22 * Theme.scale)
                                color: Theme.primary
                                // Leaves as it came, by fading with the spring.
                                visible: panel.pinCopied || opacity > 0.001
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
                        id: regenerateButton
                        objectName: "regenerateButton"
                        readonly property string tip: "Generate a new pairing code"
                        Layout.fillHeight: true
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: tip
                        PanelToolTip {
                            text: regenerateButton.tip
                        }
                        onClicked: panel.regeneratePairingCode()

                        background: Chip {
                            chipRadius: panel.chipRadius
                            FocusRing {
                                owner: regenerateButton
                                radius: panel.chipRadius + 2
                            }
                        }
                        contentItem: Item {
                            implicitWidth: Math.round(15 * Theme.scale) + 20
                            Symbol {
                                anchors.centerIn: parent
                                name: "arrow.clockwise"
                                size: Math.round(15 * Theme.scale)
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

        // The devices and the options scroll when the panel would not fit on the screen; the
        // header, the code and the footer stay in view.
        Flickable {
            id: scroller
            objectName: "scroller"
            readonly property real fixedHeight: 28 + 14 * 3 + header.implicitHeight
                                                 + pairingSection.implicitHeight
                                                 + footer.implicitHeight + footer.Layout.topMargin
                                                 + (closeCard.visible ? closeCard.implicitHeight + 14 : 0)
            readonly property bool scrolls: contentHeight > height + 0.5
            Layout.fillWidth: true
            implicitHeight: Math.min(scrolling.implicitHeight,
                                     Math.max(3 * 56, panel.maxHeight - fixedHeight))
            contentHeight: scrolling.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            interactive: scrolls
            ScrollBar.vertical: ScrollBar {
                objectName: "scrollBar"
                policy: scroller.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            ColumnLayout {
                id: scrolling
                width: scroller.width - (scroller.scrolls ? 12 : 0)
                spacing: 14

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
                            readonly property bool confirming: panel.removing === clientId
                            Accessible.role: Accessible.ListItem
                            Accessible.name: modelData.kind + ", " + modelData.name

                            // The row, or in its place the question before removing.
                            ColumnLayout {
                                width: parent.width
                                spacing: 0
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    visible: !deviceCard.confirming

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
                                            size: Math.round(16 * Theme.scale)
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
                                        id: deleteButton
                                        objectName: "deleteButton"
                                        readonly property string tip: "Remove"
                                        implicitWidth: Math.round(22 * Theme.scale)
                                        implicitHeight: Math.round(22 * Theme.scale)
                                        hoverEnabled: true
                                        Accessible.role: Accessible.Button
                                        Accessible.name: "Remove " + deviceCard.modelData.name
                                        PanelToolTip {
                                            text: deleteButton.tip
                                        }
                                        onClicked: {
                                            panel.removing = deviceCard.clientId
                                            confirmRemove.focusCancel()
                                        }
                                        background: Rectangle {
                                            radius: 5
                                            color: deleteButton.hovered ? Theme.hover : "transparent"
                                            FocusRing {
                                                owner: deleteButton
                                                radius: 7
                                            }
                                        }
                                        contentItem: Item {
                                            Symbol {
                                                anchors.centerIn: parent
                                                name: "trash"
                                                size: Math.round(14 * Theme.scale)
                                                color: Theme.destructive
                                            }
                                        }
                                    }
                                }
                                // Removing cannot be undone: the device must pair again.
                                ConfirmBar {
                                    id: confirmRemove
                                    objectName: "confirmRemove"
                                    Layout.fillWidth: true
                                    visible: deviceCard.confirming
                                    question: "Remove " + deviceCard.modelData.name
                                              + "? It will no longer see the folder."
                                    confirmText: "Remove"
                                    onConfirmed: {
                                        panel.removing = ""
                                        appState.revokeClient(deviceCard.clientId)
                                    }
                                    onCancelled: {
                                        panel.removing = ""
                                        deleteButton.forceActiveFocus(Qt.TabFocusReason)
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
                            PortSetting {}
                            SmallSwitch {
                                objectName: "showMenuBarIconSwitch"
                                Layout.fillWidth: true
                                // Where there is no tray there is no icon to show.
                                visible: appState.trayAvailable
                                text: "Show icon in the tray"
                                checked: appState.showMenuBarIcon
                                onToggled: {
                                    appState.showMenuBarIcon = checked
                                    checked = Qt.binding(() => appState.showMenuBarIcon)
                                }
                            }
                            SmallSwitch {
                                objectName: "keepSharingSwitch"
                                Layout.fillWidth: true
                                // The answer to the question asked when the window closed.
                                visible: !appState.trayAvailable && appState.closeWithoutTray !== ""
                                text: "Keep sharing when the window closes"
                                checked: appState.closeWithoutTray === "keep"
                                onToggled: {
                                    appState.closeWithoutTray = checked ? "keep" : "quit"
                                    checked = Qt.binding(() => appState.closeWithoutTray === "keep")
                                }
                            }
                            SmallSwitch {
                                objectName: "showNotificationsSwitch"
                                Layout.fillWidth: true
                                text: "Show notifications"
                                checked: appState.showNotifications
                                onToggled: {
                                    appState.showNotifications = checked
                                    checked = Qt.binding(() => appState.showNotifications)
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
            }
        }

        // Footer
        ColumnLayout {
            id: footer
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: 8

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.divider
            }
            FooterButton {
                objectName: "sharingButton"
                text: appState.isServing ? "Stop Sharing" : "Start Sharing"
                symbol: appState.isServing ? "stop" : "play"
                onClicked: appState.isServing ? appState.stopSharing() : appState.startSharing()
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
