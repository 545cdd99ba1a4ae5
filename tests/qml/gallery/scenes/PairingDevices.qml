import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// The dialog shown while a dongle and its device pair.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        dialog.open()
    }

    FakePairingModule { id: module; pairInProgress: true }

    PairingDevices {
        id: dialog
        pairingModule: module
    }
}
