import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import Global 1.0
import Controls 1.0

// A progress report that stays until its owner hides it.
ZelDialogBase {
    id: root

    property string titleText
    property string messageText
    property real progressTo: 100
    property real progress: 0
    property bool progressIndeterminate: false

    closePolicy: T.Popup.NoAutoClose

    contentItem: DialogColumnLayout {
        spacing: 15

        Text {
            Layout.fillWidth: true
            text: root.titleText
            font: ZelFont.largeBold
            color: ZelColor.mainBlack
            wrapMode: Text.WordWrap
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }
        Text {
            Layout.fillWidth: true
            visible: root.messageText !== ""
            text: root.messageText
            font: ZelFont.mediumRegular
            color: ZelColor.mainBlack
            wrapMode: Text.WordWrap
        }
        ZelProgressBar {
            objectName: "progressBar"
            Layout.fillWidth: true
            to: root.progressTo
            value: root.progress
            indeterminate: root.progressIndeterminate
        }
    }
}
