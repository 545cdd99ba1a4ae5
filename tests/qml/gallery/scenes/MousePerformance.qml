import QtQuick 2.15
import Global 1.0
import Widgets 1.0

// The Performance screen of the two mouse families: the chip-vendor mouse with
// its polling rates (third slot selected), the maker-firmware mouse with
// horizontal scrolling (first slot selected).
Rectangle {
    width: 640
    height: 660
    color: ZelColor.sideMenu2

    component FakeMouse: QtObject {
        property int dpiSlotCount: 4
        property int dpiMin: 200
        property int dpiMax: 8000
        property int dpiStep: 100
        property var dpis: [400, 800, 1600, 3200]
        property int selectedDpi: 2
        property var pollingRates: [125, 250, 500, 1000]
        property int pollingRateIndex: 3
        property int debounceTimeMax: 0
        property int debounceTime: -1
        property bool canEnableHorizontalScroll: false
        property bool horizontalScrollEnabled: false
    }

    Row {
        x: 30
        y: 30
        spacing: 40

        MousePerformancePanel {
            width: 270
            feature: FakeMouse {}
        }
        MousePerformancePanel {
            width: 270
            feature: FakeMouse {
                dpiMax: 6000
                dpis: [1000, 2000, 3000, 4000]
                selectedDpi: 0
                pollingRates: []
                canEnableHorizontalScroll: true
                horizontalScrollEnabled: true
            }
        }
    }
}
