import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../../fakes"

// The Performance screen of the gaming-brand mouse: five slots up to 12000 DPI,
// the polling rates and the debounce period, the first slot selected.
Rectangle {
    width: 340
    height: 820
    color: ZelColor.sideMenu2

    MousePerformancePanel {
        x: 30
        y: 30
        width: 270
        feature: FakeMousePerformance {
            dpiSlotCount: 5
            dpiMin: 100
            dpiMax: 12000
            dpis: [400, 800, 1200, 1600, 3200]
            selectedDpi: 0
            pollingRateIndex: 2
            debounceTimeMax: 20
            debounceTime: 4
        }
    }
}
