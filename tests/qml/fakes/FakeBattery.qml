import QtQuick 2.15

// A battery feature as the panel and the device settings read it.
QtObject {
    property int batteryLevel: 60
    property bool isCharging: false
    property bool batteryLevelIsCritical: false
    property int lowLevelMin: 25
    property int lowLevelMax: 25
    property int criticalLevelMin: 5
    property int criticalLevelMax: 5
    property int lowLevel: lowLevelMin
    property bool lowStateEnabled: false
    property int criticalLevel: criticalLevelMin
    property bool criticalStateEnabled: false
}
