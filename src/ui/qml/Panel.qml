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
    // The place in the list of the device just removed, -1 when none: the focus goes to the
    // device that takes its place once the list has changed.
    property int refocusDevice: -1
    // Closing the window would leave nothing on screen: quit, or keep sharing?
    property bool askingClose: false
    readonly property QtObject theme: Theme
    readonly property bool failed: appState.failure !== ""

    width: Math.round(288 * Theme.scale)
    implicitHeight: column.implicitHeight + 28
    height: implicitHeight
    color: Theme.background
    border.width: popup ? 1 : 0
    border.color: Theme.frame
    // A right-to-left language turns the panel around; the code and the commands stay as typed.
    LayoutMirroring.enabled: Qt.application.layoutDirection === Qt.RightToLeft
    LayoutMirroring.childrenInherit: true

    function panelOpened() {
        appState.refreshPairingState()
        scroller.contentY = 0
        // A fresh start for the keyboard each time, at the top: the first problem, else the code.
        const first = problemsCard.firstControl || copyButton
        first.forceActiveFocus(Qt.TabFocusReason)
    }
    function panelClosed() {
        pinCopyResetTask.stop()
        pinCopied = false
        removing = ""
        askingClose = false
        announcer.hush()
    }
    function copyPairingCode() {
        // The button stays enabled while "Copied" shows, so that it keeps the focus.
        if (pinCopied)
            return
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

    // After a removal, once the list's own delegates have followed the change.
    function refocusAfterRemoval() {
        if (refocusDevice < 0)
            return
        const next = Math.min(refocusDevice, devices.count - 1)
        refocusDevice = -1
        if (next >= 0)
            devices.itemAt(next).focusRemove()
        else
            copyButton.forceActiveFocus(Qt.TabFocusReason)
    }
    Connections {
        target: appState
        function onPairedClientsChanged() {
            Qt.callLater(panel.refocusAfterRemoval)
        }
    }
    // Says what changes away from the focus.
    Announcer {
        id: announcer
        objectName: "announcer"
    }

    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: reveal(focusedItem)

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

                SpokenText {
                    objectName: "statusText"
                    width: parent.width
                    //: Whether the folder is being shared with paired phones right now.
                    text: appState.isServing && !panel.failed ? qsTr("Sharing") : qsTr("Not sharing")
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
                SpokenText {
                    objectName: "failureText"
                    visible: panel.failed
                    width: parent.width
                    text: appState.failure
                    font.pixelSize: Theme.captionSize
                    color: Theme.warning
                    wrapMode: Text.WordWrap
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
                    Accessible.role: Accessible.StaticText
                    Accessible.name: appState.folderPath
                }
                Text {
                    objectName: "cableLine"
                    width: parent.width
                    readonly property string tip: qsTr("One or more USB‑C devices are connected for sync")
                    text: appState.usbPathActive ? qsTr("USB‑C path active") : " "
                    font.pixelSize: Theme.caption2Size
                    color: Theme.secondary
                    opacity: appState.usbPathActive ? 1 : 0
                    Accessible.ignored: !appState.usbPathActive
                    Accessible.role: Accessible.StaticText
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
                question: qsTr("Quit Tandrel, or keep sharing with no window? Start Tandrel again to bring the window back.")
                cancelText: qsTr("Keep Sharing")
                confirmText: qsTr("Quit")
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
            //: The six-digit code a phone asks for when it pairs with this computer.
            title: qsTr("Pairing code")

            Card {
                RowLayout {
                    width: parent.width
                    spacing: 8

                    AbstractButton {
                        id: copyButton
                        objectName: "copyButton"
                        readonly property string tip: panel.pinCopied ? qsTr("Copied") : qsTr("Copy pairing code")
                        hoverEnabled: true
                        Layout.fillHeight: true
                        Accessible.role: Accessible.Button
                        Accessible.name: panel.pinCopied ? qsTr("Copied") : qsTr("Copy pairing code")
                        // The digits one by one, as a screen reader should say them.
                        //: %1 is the code's six digits, spaced so that a screen reader says them one by one.
                        Accessible.description: qsTr("Copies the pairing code %1").arg(appState.pairingPIN.split("").join(" "))
                        // Qt 6.4's own press action does not emit clicked().
                        Accessible.onPressAction: clicked()
                        PanelToolTip {
                            text: copyButton.tip
                        }
                        onClicked: panel.copyPairingCode()

                        background: Chip {
                            chipRadius: panel.chipRadius
                            FocusRing {
                                owner: copyButton
                                radius: panel.chipRadius + 4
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
                                LayoutMirroring.enabled: false
                                anchors.centerIn: parent
                                text: appState.pairingPIN
                                font: widthKeeper.font
                                color: Theme.primary
                                visible: opacity > 0.001
                                opacity: Math.max(0, Math.min(1, 1 - copiedSpring.value))
                                scale: 0.96 + 0.04 * (1 - copiedSpring.value)
                                // For review and braille: the digits, read one by one.
                                Accessible.role: Accessible.StaticText
                                Accessible.name: appState.pairingPIN.split("").join(" ")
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
                                // A picture, read by its name.
                                Accessible.role: Accessible.Graphic
                                Accessible.name: qsTr("Copied")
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
                        readonly property string tip: qsTr("Generate a new pairing code")
                        Layout.fillHeight: true
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: tip
                        // Qt 6.4's own press action does not emit clicked().
                        Accessible.onPressAction: clicked()
                        PanelToolTip {
                            text: regenerateButton.tip
                        }
                        onClicked: panel.regeneratePairingCode()

                        background: Chip {
                            chipRadius: panel.chipRadius
                            FocusRing {
                                owner: regenerateButton
                                radius: panel.chipRadius + 4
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
                SpokenText {
                    objectName: "rateLimitText"
                    width: parent.width
                    text: appState.rateLimitStatus
                    font.pixelSize: Theme.captionSize
                    color: Theme.orange
                    wrapMode: Text.WordWrap
                }
            }
        }

        // The problems, the devices and the options scroll when the panel would not fit on the
        // screen; the header, the code and the footer stay in view.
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
                Accessible.name: qsTr("Devices and options")
                Accessible.ignored: !scroller.scrolls
            }

            ColumnLayout {
                id: scrolling
                width: scroller.width - (scroller.scrolls ? 12 : 0)
                spacing: 14

                ProblemsCard {
                    id: problemsCard
                    announcer: announcer
                    onFocusLeft: copyButton.forceActiveFocus(Qt.TabFocusReason)
                }

                MenuSection {
                    title: qsTr("Paired devices")

                    Card {
                        visible: appState.pairedClients.length === 0
                        SpokenText {
                            objectName: "noDevices"
                            topPadding: 2
                            bottomPadding: 2
                            //: No device has paired yet.
                            text: qsTr("None yet")
                            font.pixelSize: Theme.subheadlineSize
                            color: Theme.secondary
                        }
                    }
                    // A list, so that a screen reader tells each device's place in it.
                    ColumnLayout {
                        id: deviceList
                        objectName: "deviceList"
                        Layout.fillWidth: true
                        visible: devices.count > 0
                        spacing: 8
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Paired devices")
                        Accessible.ignored: !visible

                    Repeater {
                        id: devices
                        model: appState.pairedClients
                        delegate: Card {
                            id: deviceCard
                            required property var modelData
                            required property int index
                            objectName: "device_" + index
                            readonly property string clientId: modelData.clientId
                            readonly property bool confirming: panel.removing === clientId
                            Accessible.role: Accessible.ListItem
                            Accessible.name: qsTr("%1, %2, paired %3").arg(modelData.name).arg(
                                                 kindWord).arg(modelData.spokenDate)
                            // The kind as a word a screen reader says.
                            readonly property string kindWord: ({
                                    "ipad": qsTr("tablet"),
                                    "ipod": qsTr("music player"),
                                    "mac": qsTr("computer")
                                })[modelData.kind] || qsTr("phone")

                            function focusRemove() {
                                deleteButton.forceActiveFocus(Qt.TabFocusReason)
                            }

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
                                            // The whole name, where the line cuts it.
                                            readonly property string tip: truncated ? text : ""
                                            Layout.fillWidth: true
                                            text: deviceCard.modelData.name
                                            font.pixelSize: Theme.subheadlineSize
                                            font.weight: Font.Medium
                                            color: Theme.primary
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            HoverHandler {
                                                id: nameHover
                                            }
                                            PanelToolTip {
                                                shown: nameHover.hovered
                                                text: parent.tip
                                            }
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
                                        //: Unpairs a device: it will no longer see the shared folder.
                                        readonly property string tip: qsTr("Remove")
                                        implicitWidth: Math.round(22 * Theme.scale)
                                        implicitHeight: Math.round(22 * Theme.scale)
                                        hoverEnabled: true
                                        Accessible.role: Accessible.Button
                                        //: %1 is the device's name.
                                        Accessible.name: qsTr("Remove %1").arg(deviceCard.modelData.name)
                                        Accessible.ignored: !visible
                                        // Qt 6.4's own press action does not emit clicked().
                                        Accessible.onPressAction: clicked()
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
                                                radius: 9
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
                                    //: %1 is the device's name.
                                    question: qsTr("Remove %1? It will no longer see the folder.").arg(deviceCard.modelData.name)
                                    //: Unpairs a device: it will no longer see the shared folder.
                                    confirmText: qsTr("Remove")
                                    onConfirmed: {
                                        // The list holds the focus until the device has gone;
                                        // then the next device's button takes it.
                                        panel.refocusDevice = deviceCard.index
                                        deviceList.forceActiveFocus(Qt.TabFocusReason)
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
                }

                MenuSection {
                    title: qsTr("Options")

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
                                text: qsTr("Show icon in the tray")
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
                                text: qsTr("Keep sharing when the window closes")
                                checked: appState.closeWithoutTray === "keep"
                                onToggled: {
                                    appState.closeWithoutTray = checked ? "keep" : "quit"
                                    checked = Qt.binding(() => appState.closeWithoutTray === "keep")
                                }
                            }
                            SmallSwitch {
                                objectName: "showNotificationsSwitch"
                                Layout.fillWidth: true
                                text: qsTr("Show notifications")
                                checked: appState.showNotifications
                                onToggled: {
                                    appState.showNotifications = checked
                                    checked = Qt.binding(() => appState.showNotifications)
                                }
                            }
                            SmallSwitch {
                                objectName: "openAtLoginSwitch"
                                Layout.fillWidth: true
                                text: qsTr("Open at login")
                                checked: appState.launchAtLogin
                                onToggled: {
                                    appState.setLaunchAtLogin(checked)
                                    checked = Qt.binding(() => appState.launchAtLogin)
                                }
                            }
                            SpokenText {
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
                text: appState.isServing ? qsTr("Stop Sharing") : qsTr("Start Sharing")
                symbol: appState.isServing ? "stop" : "play"
                onClicked: appState.isServing ? appState.stopSharing() : appState.startSharing()
            }
            FooterButton {
                objectName: "chooseFolderButton"
                text: qsTr("Choose Folder…")
                symbol: "folder"
                onClicked: appState.chooseFolder()
            }
            FooterButton {
                objectName: "quitButton"
                text: qsTr("Quit Tandrel")
                symbol: "power"
                destructive: true
                onClicked: appState.quit()
            }
        }
    }
}
