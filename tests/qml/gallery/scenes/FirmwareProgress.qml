import QtQuick 2.15
import "qrc:/Screens"
import ".."

// An update running: it cannot be closed, the progress rises.
FirmwareScene {
    id: scene

    function prepareShot() { dialog.open() }

    Component.onCompleted: {
        feature.fwSize = 65536
        feature.installProgress = 42
        feature.updateInProgress = true
    }

    FirmwareUpdate {
        id: dialog
        device: scene.device
    }
}
