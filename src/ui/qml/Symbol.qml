import QtQuick

// A one-colour symbol from the icon theme or the shipped copies.
Item {
    property string name
    property color color: Theme.primary
    property int size: 16
    readonly property string source: name === "" ? "" : "image://symbol/" + name + "/" + Theme.hex(color)

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Image {
        anchors.fill: parent
        sourceSize: Qt.size(parent.size * 2, parent.size * 2)
        smooth: true
        fillMode: Image.PreserveAspectFit
        source: parent.source
    }
}
