import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// After a failed update: why it failed, and what the user has to do. Where the
// image itself is the cause, repeating the update with it fails the same way,
// and the dialog says so.
ZelDialogBase {
    id: root

    // The model whose update failed, and why, as the program learnt it; empty when unknown.
    property string model: ""
    property string reason: ""
    property bool imageAtFault: false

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
            objectName: "helpReason"
            Layout.fillWidth: true
            // Wrapped once the layout gives it its width, after the dialog counted its height.
            onImplicitHeightChanged: root.contentItem.scheduleHeight()
            visible: root.reason !== ""
            wrapMode: Text.WordWrap
            font: ZelFont.largeBold
            text: root.reason
        }
        ZelLabel {
            objectName: "helpImage"
            Layout.fillWidth: true
            onImplicitHeightChanged: root.contentItem.scheduleHeight()
            visible: root.imageAtFault
            wrapMode: Text.WordWrap
            font: ZelFont.largeRegular
            text: qsTr("The firmware image itself is the cause: repeating the update with the same image will fail the same way. Please wait for a corrected firmware before you repeat it.")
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
