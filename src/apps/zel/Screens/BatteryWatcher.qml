import QtQuick 2.15
import QmlTools 1.0

// One device's battery feature, watched for the critical-level message.
FeatureAccessor {
    id: root

    // Set by the window for the row it watches.
    property var rowController
    signal criticalBatteryMessage(string deviceName)

    featureName: "IDeviceBattery"
    controller: rowController

    readonly property Connections connections: Connections {
        target: root.feature
        ignoreUnknownSignals: true
        function onBatteryLevelIsCriticalMessageNeeded(deviceName) {
            root.criticalBatteryMessage(deviceName)
        }
    }
}
