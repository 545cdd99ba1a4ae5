import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// The software update's status dialog: the installer part way down.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        dialog.openByStatus(NewSoftwareDialog.Status.Downloading)
    }

    FakeUpdateModule {
        id: updates
        updateDownloadProgress: 40
    }

    NewSoftwareDialog {
        id: dialog
        updateModule: updates
    }
}
