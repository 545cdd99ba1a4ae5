import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// The software update's status dialog: a check asked for while one runs.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        dialog.openByStatus(NewSoftwareDialog.Status.Checking)
    }

    FakeUpdateModule {
        id: updates
        updateDownloadProgress: 0
    }

    NewSoftwareDialog {
        id: dialog
        updateModule: updates
    }
}
