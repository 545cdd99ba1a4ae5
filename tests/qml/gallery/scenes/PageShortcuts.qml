import QtQuick 2.15
import Global 1.0
import Widgets 1.0

// The shortcuts page: "Next Profile" recorded, "Previous Profile" being
// recorded with an incomplete combination.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        TestDesktop.reset()
        page.forwardInput.forceActiveFocus()
        TestDesktop.press("Key_LeftCtrl")
        TestDesktop.press("Key_Down")
        TestDesktop.release("Key_Down")
        TestDesktop.release("Key_LeftCtrl")
        // The keys reach the controller as queued calls: the second field
        // starts once they have.
        secondField.start()
    }

    Timer {
        id: secondField
        interval: 200
        onTriggered: {
            page.backInput.forceActiveFocus()
            TestDesktop.press("Key_F5")
        }
    }

    PageShortcuts {
        id: page
        y: 60
        width: parent.width
    }
}
