import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"

// The upload progress dialog, part way through.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        dialog.open()
    }

    ProgressDialog {
        id: dialog
        titleText: "Image is loading"
        messageText: "Sending the picture to the device display."
        progress: 40
    }
}
