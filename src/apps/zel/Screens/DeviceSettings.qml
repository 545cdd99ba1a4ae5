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
    property QtObject pairingDongle: pairingDongleFeature.feature
    // The root context's "PairingModule"; a scene hands a stand-in.
    property QtObject pairingModule: typeof PairingModule !== "undefined" ? PairingModule : null
    readonly property alias pairingDevices: pairingDevices

    DeviceFeature { id: sleepModeFeature; device: root.device; featureName: "IDeviceSleepMode" }
    DeviceFeature { id: braskDeviceModeFeature; device: root.device; featureName: "BraskDeviceMode" }
    DeviceFeature { id: batteryFeature; device: root.device; featureName: "IDeviceBattery" }
    DeviceFeature { id: pairingDongleFeature; device: root.device; featureName: "IPairing_Dongle" }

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
            // A section that appears or grows while the dialog is open (the pairing
            // state arrives from the device) makes the dialog grow with it.
            onImplicitHeightChanged: root.contentItem.scheduleHeight()

            // In this order: sleep and battery, extra lighting, layouts, firmware, pairing.
            PowerSavingSection { Layout.fillWidth: true; dialog: root }
            ExtraLightingSection { Layout.fillWidth: true; feature: root.specialLightColor }
            FirmwareSection { id: firmwareSection; Layout.fillWidth: true; device: root.firmwareDevice; dialog: root }
            PairingSection {
                Layout.fillWidth: true
                dongle: root.pairingDongle
                deviceMode: root.braskDeviceMode
                pairingModule: root.pairingModule
                firmwareShown: firmwareSection.feature !== null
                forceUpdateShown: !firmwareSection.inoperable && firmwareSection.forceAvailable
                onPairRequested: {
                    pairingDevices.open()
                    root.pairingModule.pair()
                    root.close()
                }
            }
        }
    }

    PairingDevices {
        id: pairingDevices
        parent: root.parent
        pairingModule: root.pairingModule
    }
}
