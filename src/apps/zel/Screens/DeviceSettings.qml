import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0
import "DeviceSettings"

// The selected device's own settings, opened by the device panel's
// "KB Settings": one section per kind of setting, each shown only where the
// device has the features it needs. The features are found by name on the
// device; each is null while the device lacks it or it is not available.
ZelDialogBase {
    id: root

    // The selected device (a DeviceController reference).
    property var device: null

    // The device's features; a scene without a device hands stand-ins.
    property QtObject sleepMode: sleepModeFeature.feature
    property QtObject braskDeviceMode: braskDeviceModeFeature.feature
    property QtObject battery: batteryFeature.feature
    property QtObject specialLightColor: null
    property FirmwareDevice firmwareDevice: null

    DeviceFeature { id: sleepModeFeature; device: root.device; featureName: "IDeviceSleepMode" }
    DeviceFeature { id: braskDeviceModeFeature; device: root.device; featureName: "BraskDeviceMode" }
    DeviceFeature { id: batteryFeature; device: root.device; featureName: "IDeviceBattery" }

    contentItem: DialogColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                objectName: "deviceSettingsTitle"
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

        ColumnLayout {
            objectName: "deviceSettingsSections"
            Layout.fillWidth: true
            spacing: 20

            // In this order: sleep and battery, extra lighting, layouts, firmware, pairing.
            PowerSavingSection { Layout.fillWidth: true; dialog: root }
            ExtraLightingSection { Layout.fillWidth: true; feature: root.specialLightColor }
            FirmwareSection { Layout.fillWidth: true; device: root.firmwareDevice; dialog: root }
        }
    }
}
