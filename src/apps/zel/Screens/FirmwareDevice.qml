import QtQuick 2.15
import Global 1.0

// What the firmware screens know of the selected device: its firmware-update
// feature (null without one), its device information and its controller, and
// when its dialogs are due. The dialogs are made only when they open, so their
// owner asks here when to open them.
QtObject {
    property QtObject feature: null
    property QtObject deviceInfo: null
    property QtObject controller: null

    readonly property bool updateAvailable: feature !== null && feature.updateAvailable === true
    readonly property bool bootloaderModeNeeded: feature !== null && feature.bootloaderModeNeeded === true
    readonly property bool bootloaderModeActive: feature !== null && feature.bootloaderModeActive === true
    readonly property bool inoperableInBootloaderMode: feature !== null && feature.inoperableInBootloaderMode === true
    readonly property bool forceUpdateAvailable: feature !== null && feature.forceUpdateAvailable === true
    readonly property bool updateInProgress: feature !== null && feature.updateInProgress === true
    // The device's update failed, and none has started since.
    readonly property bool lastUpdateFailed: feature !== null && feature.lastUpdateFailed === true
    readonly property bool inoperable: controller !== null && controller.isInoperable === true
    readonly property bool isWireless: deviceInfo !== null && deviceInfo.isWireless === true
    readonly property string modelName: deviceInfo !== null ? deviceInfo.modelName : ""
    readonly property bool isGenericVorlanDevice: deviceInfo !== null
                                                  && deviceInfo.modelName === ZelGlobals.genericDeviceModelName
    readonly property int lastVersion: feature !== null ? feature.lastVersion : 0
    readonly property string lastVersionText: lastVersion.toString(16)
    readonly property string deviceVersionText: controller !== null && controller.fwVersion
                                                ? controller.fwVersion.toString(16) : qsTr("Unspecified")
    // The question for a device that can only be updated: its firmware is not
    // supported, or it waits in its bootloader.
    readonly property bool questionWanted: inoperable && (updateAvailable || isGenericVorlanDevice)

    // The offer of a newer firmware: checked once when a device is selected (or
    // its feature arrives), unless the user put this version off.
    function offerDue(notificationSettings) {
        if (!updateAvailable || forceUpdateAvailable || inoperable || isGenericVorlanDevice)
            return false
        if (bootloaderModeNeeded && bootloaderModeActive)
            return false
        return !notificationSettings || !notificationSettings.isFwVersionDisabled(modelName, lastVersion)
    }

    // "Prepare for update" while the device still has to restart into its bootloader.
    readonly property string updateButtonText: bootloaderModeNeeded && !bootloaderModeActive
                                               ? qsTr("Prepare for update") : qsTr("Update firmware")
}
