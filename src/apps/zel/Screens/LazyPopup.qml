import QtQuick 2.15

// A dialog made the first time it is wanted and kept from then on: most
// sessions never open most dialogs, and a closed one would still hold its
// whole tree. Whatever must hold while the dialog does not exist (locks,
// when it opens) lives with its owner, not in the dialog.
//
// `item` is the dialog, null until then. A dialog that shows itself from
// state (a bound `visible`) is made once `needed` first turns true.
Loader {
    id: loader

    property bool needed: false
    // Asked to open before the dialog was made: at the window's start the
    // loader makes it only once the window is complete.
    property bool openWhenLoaded: false

    active: false
    onNeededChanged: if (needed) active = true
    Component.onCompleted: if (needed) active = true
    onLoaded: {
        if (openWhenLoaded) {
            openWhenLoaded = false
            item.open()
        }
    }

    // Makes the dialog where needed and opens it; returns it (null while it
    // is still to be made: it opens once made).
    function open() {
        active = true
        if (item)
            item.open()
        else
            openWhenLoaded = true
        return item
    }
    // Closing a dialog that was never made has nothing to do.
    function reject() {
        openWhenLoaded = false
        if (item)
            item.reject()
    }
    function close() {
        openWhenLoaded = false
        if (item)
            item.close()
    }
}
