import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../../fakes"

// The Performance screen of the two mouse families: the chip-vendor mouse with
// its polling rates (third slot selected), the maker-firmware mouse with
// horizontal scrolling (first slot selected).
Rectangle {
    width: 640
    height: 660
    color: ZelColor.sideMenu2

    Row {
        x: 30
        y: 30
        spacing: 40

        MousePerformancePanel {
            width: 270
            feature: FakeMousePerformance {}
        }
        MousePerformancePanel {
            width: 270
            feature: FakeMousePerformance {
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
