import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// After a failed update: what the user has to do.
ZelDialogBase {
    id: root

    contentItem: DialogColumnLayout {
        spacing: 15

        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                objectName: "helpTitle"
                Layout.fillWidth: true
                font: ZelFont.largeBold
                text: qsTr("Your help is needed!")
            }
            IconButton {
                objectName: "helpClose"
                buttonType: IconButton.Type.Close
                onClicked: root.close()
            }
        }
        ZelLabel {
            objectName: "helpText"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            font: ZelFont.largeRegular
            text: qsTr("Please unplug & replug your VORLAN device.\nPlease repeat the firmware update process afterwards.")
        }
        ZelButton {
            objectName: "helpOk"
            Layout.alignment: Qt.AlignHCenter
            highlighted: true
            text: qsTr("Ok")
            onClicked: root.close()
        }
    }
}
