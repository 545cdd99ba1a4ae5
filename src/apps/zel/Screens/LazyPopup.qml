import QtQuick 2.15

// A dialog made the first time it is wanted and kept from then on: most
// sessions never open most dialogs, and a closed one would still hold its
// whole tree. Whatever must hold while the dialog does not exist (locks,
// when it opens) lives with its owner, not in the dialog.
//
// `item` is the dialog, null until then. A dialog that shows itself from
// state (a bound `visible`) is made once `needed` first turns true.
Loader {
    property bool needed: false

    active: false
    onNeededChanged: if (needed) active = true
    Component.onCompleted: if (needed) active = true

    // Makes the dialog where needed and opens it; returns it.
    function open() {
        active = true
        item.open()
        return item
    }
    // Closing a dialog that was never made has nothing to do.
    function reject() {
        if (item)
            item.reject()
    }
    function close() {
        if (item)
            item.close()
    }
}
