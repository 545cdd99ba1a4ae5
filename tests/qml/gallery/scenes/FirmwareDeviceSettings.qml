import QtQuick 2.15
import "qrc:/Screens"
import ".."

// The device settings of a keyboard with an update available and a forced
// update offered (--allow-force-fw-update).
FirmwareScene {
    id: scene

    function prepareShot() { dialog.open() }

    Component.onCompleted: {
        info.isWireless = false
        info.modelName = "K75"
        info.codeName = "K75"
        feature.forceUpdateAvailable = true
        feature.fwModelsList = ["K68", "K75", "M5"]
        feature.currentFwModel = "K75"
        feature.lastVersion = 0x0173
        controller.fwVersion = 0x0105
    }

    DeviceSettings {
        id: dialog
        firmwareDevice: scene.device
    }
}
