import QtQuick 2.15
import "qrc:/Screens"
import ".."
import "../../fakes"

// The offer of a newer firmware to a wireless keyboard, which restarts into its bootloader first.
FirmwareScene {
    id: scene

    function prepareShot() { dialog.open() }

    Component.onCompleted: feature.bootloaderModeNeeded = true

    NewFirmwareDialog {
        id: dialog
        device: scene.device
        notificationSettings: FakeNotificationSettings {}
    }
}
