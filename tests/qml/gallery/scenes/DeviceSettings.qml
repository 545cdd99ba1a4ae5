import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// The device settings of a chip-vendor keyboard: sleep and hibernation, with
// sleep switched off; its battery fixes its own levels.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        dialog.open()
    }

    FakeSleepMode { id: sleepMode; sleepModeEnabled: false }
    FakeBattery { id: battery }

    DeviceSettings {
        id: dialog
        sleepMode: sleepMode
        battery: battery
        braskDeviceMode: null
    }
}
