import QtQuick 2.15
import "qrc:/Screens"
import ".."

// The chip's own bootloader, whose model the user picks before the update.
FirmwareScene {
    id: scene

    function prepareShot() { dialog.open() }

    Component.onCompleted: {
        info.modelName = "Vorlan device"
        feature.forceUpdateAvailable = true
        feature.fwModelsList = ["K68", "K75", "M5"]
        feature.currentFwModel = "K75"
        feature.lastVersion = 0x0174
        controller.isInoperable = true
    }

    FirmwareUpdate {
        id: dialog
        device: scene.device
    }
}
