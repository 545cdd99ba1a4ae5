import QtQuick 2.15
import Global 1.0
import Widgets 1.0

// The help dialog of the Haptics screen.
Rectangle {
    width: 1360
    height: 840
    color: ZelColor.background

    function prepareShot() {
        help.open()
    }

    HapticsHelpDialog {
        id: help
    }
}
