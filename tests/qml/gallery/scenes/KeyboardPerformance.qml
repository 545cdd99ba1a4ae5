import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../../fakes"

// The keyboard Performance screen: a wireless keyboard with its dongle rates
// and the locks switched on, and a wired keyboard without locks; beside them
// the Mod Tap screen in Arrows mode.
Rectangle {
    width: 940
    height: 660
    color: ZelColor.sideMenu2

    Row {
        x: 30
        y: 30
        spacing: 40

        KeyboardPerformancePanel {
            width: 270
            feature: FakeKeyboardPerformance {}
        }
        KeyboardPerformancePanel {
            width: 270
            feature: FakeKeyboardPerformance {
                pollingRatesDongle: []
                availableLocks: []
                pollingRateWiredIndex: 3
            }
        }
        ModTapPanel {
            width: 270
            feature: FakeModTap {}
        }
    }
}
