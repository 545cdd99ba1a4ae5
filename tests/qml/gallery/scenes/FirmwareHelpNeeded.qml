import QtQuick 2.15
import "qrc:/Screens"
import ".."

// After a failed update: the user is asked to replug the device.
FirmwareScene {
    function prepareShot() { popup.open() }

    FirmwareHelpPopup {
        id: popup
    }
}
