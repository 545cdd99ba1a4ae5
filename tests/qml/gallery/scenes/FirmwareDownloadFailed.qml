import QtQuick 2.15
import "qrc:/Screens"
import ".."

// A firmware file the server did not deliver.
FirmwareScene {
    id: scene

    function prepareShot() { dialog.open() }

    NewFirmwareFailedDialog {
        id: dialog
        device: scene.device
    }
}
