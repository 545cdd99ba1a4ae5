import QtQuick 2.15
import "qrc:/Screens"
import ".."

// A device in its bootloader that does not answer its buttons: the update
// continues on its own at the end of the countdown.
FirmwareScene {
    id: scene

    function prepareShot() {
        feature.bootloaderModeNeeded = true
        feature.bootloaderModeActive = true
        feature.inoperableInBootloaderMode = true
        controller.isInoperable = true
        dialog.open()
    }

    InoperableDevice {
        id: dialog
        device: scene.device
        countdownIntervalMs: 3600000 // the count stays at 9 for the picture
    }
}
