import QtQuick

// Text that a screen reader reads: Qt 6.4 leaves a plain Text out of the accessibility tree. A
// label, gone from the tree while it is hidden.
Text {
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !visible
}
