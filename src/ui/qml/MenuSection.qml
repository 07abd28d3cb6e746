import QtQuick
import QtQuick.Layouts

// A titled group of cards.
ColumnLayout {
    property string title
    default property alias content: cards.data

    spacing: 8
    Layout.fillWidth: true

    Text {
        objectName: "sectionTitle"
        text: title.toUpperCase()
        font.pixelSize: Theme.caption2Size
        font.weight: Font.DemiBold
        font.letterSpacing: 0.6
        color: Theme.secondary
        // Qt 6.4 gives headings no level: every section title is one of a kind.
        Accessible.role: Accessible.Heading
        Accessible.name: title
        Accessible.ignored: !visible
    }
    ColumnLayout {
        id: cards
        spacing: 8
        Layout.fillWidth: true
    }
}
