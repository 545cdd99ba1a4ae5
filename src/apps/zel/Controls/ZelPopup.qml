import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0

// A message with a header and one or two buttons.
ZelDialogBase {
    id: root

    required property string headerText
    required property string bodyText
    property string acceptText: qsTr("Ok")
    property string rejectText: qsTr("Cancel")
    property bool enableCancelButton: false
    // Styled text where the body carries markup; names inside it go through
    // ZelGlobals.escapeMarkup().
    property int bodyFormat: Text.PlainText

    contentItem: DialogColumnLayout {
        spacing: 15

        Text {
            Layout.fillWidth: true
            visible: root.headerText !== ""
            text: root.headerText
            textFormat: Text.PlainText
            font: ZelFont.largeBold
            color: ZelColor.mainBlack
            wrapMode: Text.WordWrap
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            visible: root.headerText !== ""
            color: ZelColor.defaultGrey
        }
        Text {
            Layout.fillWidth: true
            text: root.bodyText
            textFormat: root.bodyFormat
            font: ZelFont.mediumRegular
            color: ZelColor.mainBlack
            wrapMode: Text.WordWrap
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 5
            spacing: 15

            ZelButton {
                text: root.acceptText
                highlighted: true
                onClicked: root.accept()
            }
            ZelButton {
                visible: root.enableCancelButton
                text: root.rejectText
                onClicked: root.reject()
            }
        }
    }
}
