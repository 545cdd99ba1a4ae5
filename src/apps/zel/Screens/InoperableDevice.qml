import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// The question for a device entry that can only be updated: its firmware is
// not supported, or it waits in its bootloader. A device that does not answer
// its buttons in the bootloader continues on its own after a countdown, unless
// its update has just failed. Its owner opens and closes it as the device's
// question is wanted (FirmwareDevice.questionWanted).
ZelDialogBase {
    id: root

    property FirmwareDevice device: null
    readonly property QtObject feature: device !== null ? device.feature : null
    readonly property bool inBootloader: device !== null && device.bootloaderModeNeeded && device.bootloaderModeActive
    // A device back in its bootloader after its update failed would only take
    // the same image again: the user decides.
    readonly property bool countdownShown: inBootloader && device.inoperableInBootloaderMode && !device.lastUpdateFailed
    property int count: 9
    // The countdown's step; tests shorten it.
    property int countdownIntervalMs: 1000
    property bool countdownStopped: false

    function answerYes() {
        countdownStopped = true
        if (device.isGenericVorlanDevice)
            accept()
        else
            ZelGlobals.updateFirmwareAndCloseDialog(feature, root)
    }

    function answerNo() {
        countdownStopped = true
        reject()
    }

    onAboutToShow: {
        count = 9
        countdownStopped = false
    }

    width: Math.max(550, message.implicitWidth + leftPadding + rightPadding)

    Timer {
        objectName: "countdown"
        interval: root.countdownIntervalMs
        repeat: true
        running: root.visible && !root.countdownStopped && root.countdownShown && root.device.updateAvailable
        onTriggered: {
            root.count -= 1
            if (root.count <= 0)
                root.answerYes()
        }
    }

    contentItem: DialogColumnLayout {
        spacing: 15

        ZelLabel {
            Layout.fillWidth: true
            font: ZelFont.largeBold
            text: root.device !== null && root.device.isGenericVorlanDevice
                  ? qsTr("Complete Firmware update for your device") : qsTr("Update the firmware for your device")
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }
        ZelLabel {
            id: message
            objectName: "inoperableText"
            font: ZelFont.largeRegular
            text: {
                const d = root.device
                if (d === null)
                    return ""
                if (root.inBootloader)
                    return qsTr("Device rebooted to bootloader mode. Continue FW update?")
                const cable = d.isWireless ? qsTr("To upgrade you need to connect both, dongle and device via cable.\n") : ""
                if (d.inoperableInBootloaderMode)
                    return qsTr("FW version of your device is not supported.\n%1The device will not respond to button presses in bootloader mode.\nDo you want to update to the latest version?").arg(cable)
                return qsTr("FW version of your device is not supported.\n%1Do you want to update to the latest version?").arg(cable)
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 20

            ZelButton {
                objectName: "inoperableYes"
                highlighted: true
                text: qsTr("Yes") + (root.countdownShown ? qsTr(" (%1)").arg(root.count) : "")
                onClicked: root.answerYes()
            }
            ZelButton {
                objectName: "inoperableNo"
                text: qsTr("No")
                onClicked: root.answerNo()
            }
        }
    }
}
