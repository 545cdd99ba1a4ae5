import QtQuick 2.15

// A mouse-performance feature with the interface's properties, for screens
// shown without a device: by default a chip-vendor mouse with its polling
// rates and the third slot selected.
QtObject {
    property int dpiSlotCount: 4
    property int dpiMin: 200
    property int dpiMax: 8000
    property int dpiStep: 100
    property int dpiIndication: 0
    property var dpis: [400, 800, 1600, 3200]
    property int selectedDpi: 2
    property var pollingRates: [125, 250, 500, 1000]
    property int pollingRateIndex: 3
    property int debounceTimeMax: 0
    property int debounceTime: -1
    property bool canEnableHorizontalScroll: false
    property bool horizontalScrollEnabled: false
}
