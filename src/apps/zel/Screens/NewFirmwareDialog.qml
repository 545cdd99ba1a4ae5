import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// The offer of a newer firmware. Its owner opens it when the device's offer is
// due (FirmwareDevice.offerDue).
ZelDialogBase {
    id: root

    property FirmwareDevice device: null
    property QtObject notificationSettings: null
    readonly property QtObject feature: device !== null ? device.feature : null

    onAboutToShow: dontShow.checked = false

    contentItem: DialogColumnLayout {
        spacing: 15

        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                Layout.fillWidth: true
                text: qsTr("Firmware Update")
                font: ZelFont.largeBold
            }
            IconButton {
                objectName: "newFirmwareClose"
                buttonType: IconButton.Type.Close
                onClicked: root.reject()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }
        ZelLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font: ZelFont.largeRegular
            text: qsTr("A new firmware %1 is available.").arg(root.device !== null ? root.device.modelName : "")
        }
        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                text: qsTr("New version")
                color: ZelColor.secondaryGrey

                ZelDotTag {
                    size: 8
                    anchors.topMargin: -3
                    anchors.rightMargin: -10
                    visible: root.device !== null && root.device.updateAvailable
                }
            }
            Item { Layout.fillWidth: true }
            ZelLabel {
                objectName: "newFirmwareVersion"
                text: root.device !== null && root.device.updateAvailable ? root.device.lastVersionText : qsTr("up to date")
            }
        }
        ZelCheckBox {
            id: dontShow
            objectName: "dontShowForVersion"
            text: qsTr("Don't show for this version")
            onToggled: {
                if (checked && root.device !== null && root.device.updateAvailable && root.notificationSettings !== null)
                    root.notificationSettings.saveDisabledFwVersion(root.device.modelName, root.device.lastVersion)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            TintedImage {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                sourceSize: Qt.size(32, 32)
                source: "qrc:/infoCircle.svg"
                color: ZelColor.secondaryGrey
            }
            ZelLabel {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: ZelColor.secondaryGrey
                text: qsTr("During the Firmware update the device will be inoperable. You can start the upgrade later from Device Settings.")
            }
        }
        ZelButton {
            objectName: "newFirmwareUpdate"
            Layout.alignment: Qt.AlignHCenter
            highlighted: true
            enabled: root.feature !== null
            text: root.device !== null ? root.device.updateButtonText : ""
            onClicked: ZelGlobals.updateFirmwareAndCloseDialog(root.feature, root)
        }
    }
}
