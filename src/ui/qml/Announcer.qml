import QtQuick

// Says a change away from the focus, such as a problem that appears. Qt 6.4 has no announcement
// call: a notification object is shown anew with the words as its name, which reaches AT-SPI as a
// notification that starts showing, and screen readers read those out.
Item {
    id: announcer

    property string message

    function say(words) {
        message = words
        visible = false
        visible = true
    }
    // Out of the tree until the next change: what was said belongs to the panel's last opening.
    function hush() {
        visible = false
        message = ""
    }

    width: 1
    height: 1
    visible: false
    Accessible.role: Accessible.Notification
    Accessible.name: message
    // Not bound to `visible`: Qt sends no event for an ignored item, and it shows before a
    // binding to `visible` could let it back in.
    Accessible.ignored: message === ""
}
