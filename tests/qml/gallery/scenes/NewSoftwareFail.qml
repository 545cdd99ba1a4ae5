import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// The software update's status dialog: a failed check or download, and why.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        dialog.openByStatus(NewSoftwareDialog.Status.Fail)
    }

    FakeUpdateModule {
        id: updates
        updateDownloadProgress: 0
        failureReason: "noAnswer"
    }

    NewSoftwareDialog {
        id: dialog
        updateModule: updates
    }
}
