import QtQuick 2.15
import Global 1.0
import Widgets 1.0

// What Vernil Step does, as its help dialog tells it.
Rectangle {
    width: 700
    height: 620
    color: ZelColor.background

    function prepareShot() {
        dialog.open()
    }

    SOCDHelpDialog {
        id: dialog
    }
}
