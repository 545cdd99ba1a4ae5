import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// The offer of a newer software version: what is new, and the button that
// downloads and starts its installer.
ZelDialogBase {
    id: root

    property QtObject updateModule: null
    property QtObject notificationSettings: null
    // Opened by the user's own check: then there is nothing to put off.
    property bool manuallyOpened: false

    readonly property bool updateAvailable: updateModule !== null && updateModule.updateAvailable === true
    readonly property string newSwVersion: updateModule !== null ? updateModule.newSwVersion : ""

    onVisibleChanged: {
        if (visible)
            updateNowButton.forceActiveFocus()
    }

    contentItem: DialogColumnLayout {
        spacing: 18

        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                Layout.fillWidth: true
                text: qsTr("Update available")
                font: ZelFont.largeBold
            }
            IconButton {
                objectName: "offerClose"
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
            text: qsTr("A new version of Software is available!")
            font: ZelFont.largeRegular
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                text: qsTr("New version")
                color: ZelColor.secondaryGrey

                ZelDotTag {
                    objectName: "offerDot"
                    visible: root.updateAvailable
                }
            }
            Item { Layout.fillWidth: true }
            ZelLabel {
                objectName: "offerVersion"
                text: root.updateAvailable ? root.newSwVersion : qsTr("up to date")
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }
        ZelLabel {
            Layout.fillWidth: true
            text: qsTr("What’s New?")
            font: ZelFont.largeRegular
        }
        ZelLabel {
            objectName: "offerDescription"
            Layout.fillWidth: true
            text: root.updateModule !== null ? root.updateModule.description : ""
            wrapMode: Text.WordWrap
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }
        ZelCheckBox {
            objectName: "dontShowAgain"
            visible: !root.manuallyOpened
            text: qsTr("Don't show for this version")
            onCheckedChanged: {
                if (checked && root.updateAvailable && root.notificationSettings !== null)
                    root.notificationSettings.saveDisabledSwVersion(root.newSwVersion)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            TintedImage {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                Layout.preferredWidth: 12
                Layout.preferredHeight: 12
                sourceSize: Qt.size(24, 24)
                source: "qrc:/infoCircle.svg"
                color: ZelColor.secondaryGrey
            }
            ZelLabel {
                objectName: "offerInfo"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                textFormat: Text.RichText
                color: ZelColor.secondaryGrey
                text: qsTr("The installer will be downloaded and the app will be closed during the installation.%1")
                      .arg(root.manuallyOpened
                           ? ""
                           : qsTr("<br/>You can do this later in <span style=\"color:%1\">Settings \> Software version</span>.")
                             .arg(ZelColor.mainBlack))
            }
        }
        ZelButton {
            id: updateNowButton
            objectName: "updateNow"
            Layout.fillWidth: true
            highlighted: true
            text: qsTr("Update now")
            onClicked: {
                if (root.updateModule !== null)
                    root.updateModule.startUpdate()
                root.accept()
            }
        }
    }
}
