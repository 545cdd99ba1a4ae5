import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// The device settings of a gaming-brand mouse: sleep, hibernation without a
// switch, and the battery warning levels it lets the user choose.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        dialog.open()
    }

    FakeSleepMode {
        id: sleepMode
        sleepDelayMin: 1
        sleepDelayMax: 90
        sleepDelay: 5
        hibernateDelayMin: 5
        sleepUnit: "min"
    }
    FakeBattery {
        id: battery
        lowLevelMin: 15
        lowLevelMax: 30
        lowLevel: 20
        lowStateEnabled: true
        criticalLevelMin: 5
        criticalLevelMax: 15
        criticalLevel: 10
        criticalStateEnabled: true
    }
    QtObject { id: deviceMode }

    DeviceSettings {
        id: dialog
        sleepMode: sleepMode
        battery: battery
        braskDeviceMode: deviceMode
    }
}
