import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// After a failed pairing: the busy dialog has closed and the user is asked to
// replug the devices.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        dialog.open()
        module.pairFailed()
    }

    FakePairingModule { id: module; pairInProgress: true }

    PairingDevices {
        id: dialog
        pairingModule: module
    }
}
