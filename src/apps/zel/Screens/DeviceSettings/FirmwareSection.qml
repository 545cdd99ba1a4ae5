import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0
import UtilsQt 1.0
import ".."

// The device settings' firmware section: the versions, the forced update with
// its model choice, and the button that starts an update.
ColumnLayout {
    id: root

    property FirmwareDevice device: null
    // The dialog the section is in: the update button closes it.
    property var dialog: null

    readonly property QtObject feature: device !== null ? device.feature : null
    readonly property bool inoperable: device !== null && device.inoperable
    readonly property bool generic: device !== null && device.isGenericVorlanDevice
    readonly property bool forceAvailable: device !== null && device.forceUpdateAvailable
    readonly property bool updateAvailable: device !== null && device.updateAvailable
    readonly property bool modelListShown: forceAvailable

    // Back to the device's own model: the image asked for is the device's.
    function uncheckForceUpdate() {
        forceUpdate.checked = false
    }

    function startUpdate() {
        uncheckForceUpdate()
        ZelGlobals.updateFirmwareAndCloseDialog(feature, dialog)
    }

    spacing: 10

    Connections {
        target: root.dialog
        ignoreUnknownSignals: true
        function onClosed() { root.uncheckForceUpdate() }
    }

    ZelLabel {
        text: qsTr("FW Version")
        font: ZelFont.mediumBold
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: 20
        rowSpacing: 8

        ZelLabel {
            text: qsTr("Model")
            color: ZelColor.secondaryGrey
        }
        ZelLabel {
            objectName: "fwModelName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: root.device === null || root.device.deviceInfo === null
                  ? qsTr("Unspecified")
                  : root.device.modelName + (root.generic ? " (" + root.device.deviceVersionText + ")" : "")
        }

        ZelLabel {
            visible: root.inoperable
            text: qsTr("FW version status")
            color: ZelColor.secondaryGrey
        }
        ZelLabel {
            objectName: "fwVersionStatus"
            visible: root.inoperable
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: root.updateAvailable || root.generic
                  ? qsTr("Update required")
                  : qsTr("Not supported") + " (" + (root.device !== null ? root.device.deviceVersionText : "") + ")"
        }

        ZelLabel {
            visible: !root.inoperable
            text: qsTr("Current version")
            color: ZelColor.secondaryGrey
        }
        RowLayout {
            visible: !root.inoperable
            Layout.fillWidth: true

            Item { Layout.fillWidth: true }
            ZelLabel {
                objectName: "fwCurrentVersion"
                text: root.device !== null ? root.device.deviceVersionText : ""
            }
            IconButton {
                id: copyButton
                objectName: "fwCopyVersion"
                implicitWidth: 20
                implicitHeight: 20
                source: "qrc:/copy.svg"
                onClicked: {
                    QmlUtils.clipboardSetText(root.device.deviceVersionText)
                    copiedTip.visible = true
                }

                ZelToolTip {
                    id: copiedTip
                    text: qsTr("Copied")
                    timeout: 3000
                }
            }
        }

        ZelLabel {
            visible: !root.inoperable
            text: qsTr("Update available")
            color: ZelColor.secondaryGrey
        }
        ZelLabel {
            objectName: "fwUpdateAvailable"
            visible: !root.inoperable
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            text: root.updateAvailable ? root.device.lastVersionText : qsTr("up to date")
        }
    }

    ZelCheckBox {
        id: forceUpdate
        objectName: "fwForceUpdate"
        visible: !root.inoperable && root.forceAvailable
        text: qsTr("Force update")
        onCheckedChanged: {
            if (!checked && root.feature !== null && root.device.deviceInfo !== null)
                root.feature.currentFwModel = root.device.deviceInfo.codeName
        }
    }
    ZelFwAttention {
        Layout.fillWidth: true
        visible: root.forceAvailable && (!root.inoperable || root.generic)
    }
    ZelLabel {
        visible: root.modelListShown && !root.inoperable
        text: qsTr("Please, confirm the model you work with:")
    }
    FirmwareModelChoice {
        id: models
        objectName: "fwSectionModels"
        Layout.fillWidth: true
        visible: root.modelListShown
        enabled: root.inoperable ? root.generic : forceUpdate.checked
        feature: root.feature
    }
    ZelButton {
        objectName: "fwSectionUpdate"
        Layout.alignment: Qt.AlignHCenter
        highlighted: true
        text: root.device !== null ? root.device.updateButtonText : qsTr("Update firmware")
        enabled: {
            if (root.feature === null)
                return false
            if (!root.inoperable)
                return root.updateAvailable || (forceUpdate.checked && models.modelSelected)
            return root.updateAvailable || root.device.bootloaderModeActive
                    || (root.modelListShown && models.modelSelected)
        }
        onClicked: root.startUpdate()
    }
}
