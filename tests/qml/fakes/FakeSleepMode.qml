import QtQuick 2.15

// The sleep feature as the device settings read it.
QtObject {
    property int sleepDelayMin: 30
    property int sleepDelayMax: 300
    property int hibernateDelayMin: 15
    property int hibernateDelayMax: 300
    property int sleepDelay: 60
    property bool sleepModeEnabled: true
    property int hibernateDelay: 30
    property bool hibernateModeEnabled: true
    property string sleepUnit: "sec"

    function sleepMeasurementUnit() { return sleepUnit }
    function hibernateMeasurementUnit() { return "min" }
}
