import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// The offer of a new version, as the user's own check opens it.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        dialog.open()
    }

    FakeUpdateModule {
        id: updates
        updateAvailable: true
        newSwVersion: "2.1.0"
        description: "Lighting follows the music more closely. Macros keep their delays after a profile import."
    }

    SoftwareUpdate {
        id: dialog
        updateModule: updates
        manuallyOpened: true
    }
}
