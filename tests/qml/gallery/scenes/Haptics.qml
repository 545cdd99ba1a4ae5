import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../../fakes"

// The Haptics screen with the M5's second preset (Sharp, free-wheeling on)
// selected, beside the picture the device panel shows for it.
Rectangle {
    width: 1120
    height: 680
    color: ZelColor.sideMenu2

    FakeHaptics {
        id: haptics
        selectedPreset: 1
    }

    HapticsPanel {
        id: panel
        x: 30
        y: 30
        width: 261
        feature: haptics
        hapticsModel: FakeHapticsPresets {}
    }

    Rectangle {
        x: 321
        width: parent.width - x
        height: parent.height
        color: ZelColor.background

        HapticsView {
            anchors.centerIn: parent
            haptics: haptics
            tickDistance: panel.tickDistance
            tickForce: panel.tickForce
            tickLength: panel.tickLength
            speedCompensation: panel.speedCompensation
            tickMode: panel.tickMode
        }
    }
}
