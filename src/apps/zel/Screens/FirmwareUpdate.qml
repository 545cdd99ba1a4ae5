import QtQuick 2.15
import QtQml 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import Global 1.0
import Controls 1.0

// The model choice and the progress of a running update; it cannot be closed
// until the update ends. The locks of a running update (scanning, automatic
// selection, closing) and the help after a failure belong to the window, which
// holds them whether or not this dialog was ever made.
ZelDialogBase {
    id: root

    property FirmwareDevice device: null
    readonly property QtObject feature: device !== null ? device.feature : null
    readonly property bool inProgress: device !== null && device.updateInProgress

    closePolicy: inProgress ? T.Popup.NoAutoClose : (T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside)

    Connections {
        target: root.feature
        ignoreUnknownSignals: true

        function onUpdateFailed() {
            root.reject()
        }
        function onUpdateInProgressChanged() {
            if (!root.feature.updateInProgress)
                root.reject()
        }
    }

    contentItem: DialogColumnLayout {
        spacing: 15

        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                Layout.fillWidth: true
                text: qsTr("Firmware update")
                font: ZelFont.largeBold
            }
            IconButton {
                objectName: "firmwareUpdateClose"
                visible: !root.inProgress
                buttonType: IconButton.Type.Close
                onClicked: root.reject()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }

        // Before the update.
        ZelFwAttention {
            Layout.fillWidth: true
            visible: !root.inProgress
        }
        FirmwareModelChoice {
            id: models
            objectName: "firmwareModels"
            Layout.fillWidth: true
            visible: !root.inProgress && root.device !== null && root.device.forceUpdateAvailable
            enabled: root.device !== null && root.device.isGenericVorlanDevice
            feature: root.feature
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !root.inProgress && models.modelSelected

            ZelLabel {
                text: qsTr("Available FW version")
                color: ZelColor.secondaryGrey
            }
            Item { Layout.fillWidth: true }
            ZelLabel {
                objectName: "availableVersion"
                text: root.device !== null ? root.device.lastVersionText : ""
            }
        }
        ZelButton {
            objectName: "firmwareUpdateStart"
            Layout.alignment: Qt.AlignHCenter
            visible: !root.inProgress
            enabled: models.modelSelected
            highlighted: true
            text: qsTr("Update firmware")
            onClicked: root.feature.updateFirmware()
        }

        // During the update.
        ZelLabel {
            Layout.fillWidth: true
            visible: root.inProgress
            wrapMode: Text.WordWrap
            text: qsTr("Please don't interrupt the update. Keep this app open and device \nconnected.")
        }
        ZelProgressBar {
            objectName: "firmwareProgress"
            Layout.fillWidth: true
            visible: root.inProgress
            from: 0
            to: root.feature !== null ? root.feature.maxInstallProgress : 100
            value: root.feature !== null ? root.feature.installProgress : 0
            indeterminate: root.feature === null || root.feature.fwSize < 1
        }
    }
}
