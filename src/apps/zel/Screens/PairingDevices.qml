import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// Shown while a pairing runs. It closes when the pairing module's pairing ends;
// a failed pairing also opens the popup that asks the user to replug the
// devices. Closing it (Escape, a press outside) does not stop the pairing.
ZelDialogBase {
    id: root

    property QtObject pairingModule: null
    readonly property alias failurePopup: failurePopup

    objectName: "pairingDevices"

    contentItem: DialogColumnLayout {
        spacing: 15

        ZelLabel {
            Layout.alignment: Qt.AlignLeft
            // While the pairing runs: the devices are being paired, not "not paired".
            text: qsTr("Pairing your devices")
            font: ZelFont.largeBold
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 100
            spacing: 30

            Text {
                Layout.fillWidth: true
                text: qsTr("Please, keep this app open and devices connected.")
                font: ZelFont.largeRegular
                color: ZelColor.mainBlack
                wrapMode: Text.WordWrap
            }
            ZelBusyIndicator {
                objectName: "pairingBusy"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 50
                Layout.preferredHeight: 50
                running: root.visible
            }
        }
    }

    Connections {
        target: root.pairingModule
        function onPairFailed() {
            console.log("Devices pairing failed")
            failurePopup.open()
            root.close()
        }
        function onPairInProgressChanged() {
            if (!root.pairingModule.pairInProgress)
                root.close()
        }
    }

    ZelPopup {
        id: failurePopup
        objectName: "pairingFailedPopup"
        parent: root.parent
        headerText: qsTr("Your help is needed!")
        bodyText: qsTr("Please unplug & replug your VORLAN devices.\nPlease repeat the pairing process afterwards.")
    }
}
