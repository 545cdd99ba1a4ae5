import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0
import "DeviceSettings"

// The selected device's settings, opened by the device panel's "KB Settings"
// button and rejected when another device is selected. Each section shows
// only while the device has its feature.
ZelDialogBase {
    id: root

    // The features of the selected device the sections edit; null when absent.
    property QtObject specialLightColor: null

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                text: qsTr("Device Settings")
                font: ZelFont.largeBold
                color: ZelColor.mainBlack
            }
            Item { Layout.fillWidth: true }
            IconButton {
                objectName: "deviceSettingsClose"
                buttonType: IconButton.Type.Close
                onClicked: root.reject()
            }
        }

        // The sections, in this order: sleep and battery, extra lighting,
        // layouts, firmware, pairing.
        ExtraLightingSection { Layout.fillWidth: true; feature: root.specialLightColor }
    }
}
