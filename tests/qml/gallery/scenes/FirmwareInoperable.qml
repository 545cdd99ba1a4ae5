import QtQuick 2.15
import "qrc:/Screens"
import ".."

// A wireless keyboard whose firmware is too old: the question to update it.
FirmwareScene {
    id: scene

    function prepareShot() {
        feature.inoperableInBootloaderMode = true
        controller.isInoperable = true
        dialog.open()
    }

    InoperableDevice {
        id: dialog
        device: scene.device
    }
}
