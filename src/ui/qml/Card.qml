import QtQuick
import QtQuick.Layouts

// One card of a section: padded 10, full width, on a faint rounded background.
Rectangle {
    default property alias content: inner.data

    Layout.fillWidth: true
    implicitHeight: inner.childrenRect.height + 20
    radius: 10
    color: Theme.withOpacity(Theme.quaternary, 0.35)

    Item {
        id: inner
        x: 10
        y: 10
        width: parent.width - 20
        height: childrenRect.height
    }
}
