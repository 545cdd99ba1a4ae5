import QtQuick 2.15
import Global 1.0
import Controls 1.0

// The battery states as the device panel shows them beside the model name
// (critical as its picture: the control blinks it).
Rectangle {
    color: ZelColor.background

    Row {
        anchors.centerIn: parent
        spacing: 40

        Repeater {
            model: [
                { level: 90, charging: false, critical: false },
                { level: 70, charging: false, critical: false },
                { level: 40, charging: false, critical: false },
                { level: 20, charging: false, critical: false },
                { level: 3, charging: false, critical: true },
                { level: 50, charging: true, critical: false }
            ]
            delegate: Column {
                spacing: 6
                ZelBatteryStatus {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !modelData.critical
                    scale: 3
                    batteryPercentage: modelData.level
                    isCharging: modelData.charging
                }
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: modelData.critical
                    scale: 3
                    source: "qrc:/battery/Battery_critical.svg"
                }
                Item { width: 1; height: 30 }
                Text {
                    text: modelData.critical ? "critical" : (modelData.charging ? "charging" : modelData.level + " %")
                    color: ZelColor.mainBlack
                    font: ZelFont.mediumRegular
                }
            }
        }
    }
}
