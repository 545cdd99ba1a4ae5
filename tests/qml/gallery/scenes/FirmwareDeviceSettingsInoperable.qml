import QtQuick 2.15
import "qrc:/Screens"
import ".."

// The device settings of a keyboard waiting in its bootloader.
FirmwareScene {
    id: scene

    function prepareShot() { dialog.open() }

    Component.onCompleted: {
        feature.bootloaderModeNeeded = true
        feature.bootloaderModeActive = true
        controller.isInoperable = true
        controller.fwVersion = 0x0001
    }

    DeviceSettings {
        id: dialog
        firmwareDevice: scene.device
    }
}
