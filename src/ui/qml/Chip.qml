import QtQuick

// The rounded background of the two pairing-code buttons.
Rectangle {
    property int chipRadius: 8
    radius: chipRadius
    color: Theme.withOpacity(Theme.quaternary, 0.55)
}
