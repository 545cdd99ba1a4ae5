import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../../fakes"

// The Vernil Step screen: on, with three pairs and the second key of the
// selected pair waiting for a key; off, with the keyboard's own shortcut.
Rectangle {
    width: 760
    height: 860
    color: ZelColor.sideMenu2

    function prepareShot() {
        onPanel.selectedSlot = 1
    }

    Row {
        x: 30
        y: 30
        spacing: 60

        SOCDPanel {
            id: onPanel
            width: 261
            height: 800
            feature: FakeSOCD {}
            listModel: FakeSOCDListModel {}
        }
        SOCDPanel {
            width: 261
            height: 200
            feature: FakeSOCD { enabled: false }
            listModel: null
        }
        SOCDPairDelegate {
            width: 249
            firstKeyName: "Right Shift"
            secondKeyName: "Q"
            modeText: "Later input priority"
            current: true
        }
    }
}
