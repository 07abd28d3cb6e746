import QtQuick
import QtQuick.Controls

// A tooltip in the panel's colours, for `host` while it is hovered.
ToolTip {
    id: tip
    property Item host: parent
    property bool shown: host !== null && host.hovered === true

    visible: shown && text !== ""
    delay: 600
    font.pixelSize: Theme.captionSize
    contentItem: Text {
        text: tip.text
        font: tip.font
        color: Theme.primary
        wrapMode: Text.WordWrap
    }
    background: Rectangle {
        radius: 5
        color: Theme.toolTipBackground
        border.color: Theme.frame
    }
}
