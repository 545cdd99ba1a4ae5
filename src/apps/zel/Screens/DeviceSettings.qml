import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0
import "DeviceSettings"

// The selected device's settings ("KB Settings"): one section per subject,
// each shown where the device has what it needs.
ZelDialogBase {
    id: root

    property FirmwareDevice firmwareDevice: null
    property QtObject specialLightColor: null

    contentItem: DialogColumnLayout {
        spacing: 15

        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                Layout.fillWidth: true
                text: qsTr("Device Settings")
                font: ZelFont.largeBold
            }
            IconButton {
                objectName: "deviceSettingsClose"
                buttonType: IconButton.Type.Close
                onClicked: root.reject()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }

        ColumnLayout {
            objectName: "deviceSettingsSections"
            Layout.fillWidth: true
            spacing: 20

            // In this order: sleep and battery, extra lighting, layouts, firmware, pairing.
            ExtraLightingSection { Layout.fillWidth: true; feature: root.specialLightColor }
            FirmwareSection { Layout.fillWidth: true; device: root.firmwareDevice; dialog: root }
        }
    }
}
