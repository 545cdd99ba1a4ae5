import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// A firmware file could not be downloaded: try again, or leave it.
ZelDialogBase {
    id: root

    property FirmwareDevice device: null

    contentItem: DialogColumnLayout {
        spacing: 15

        ZelLabel {
            Layout.fillWidth: true
            font: ZelFont.largeBold
            text: qsTr("Complete Firmware update for your device")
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
            text: ZelGlobals.flowText(qsTr("Failed to communicate with a FW server, please check your internet\nconnection and try again."))
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 20

            ZelButton {
                objectName: "fwFailedRetry"
                highlighted: true
                text: qsTr("Try again")
                onClicked: {
                    if (root.device !== null && root.device.updateAvailable)
                        root.device.feature.updateFirmware()
                }
            }
            ZelButton {
                objectName: "fwFailedCancel"
                text: qsTr("Cancel")
                onClicked: root.close()
            }
        }
    }
}
