import QtQuick 2.15
import Global 1.0
import Controls 1.0

// Who makes the program, and its version.
Item {
    Column {
        anchors.centerIn: parent
        width: 304
        spacing: 20

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 285
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 570
            source: "qrc:/images/logo.svg"
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6

            ZelLabel {
                text: qsTr("Website:")
                font: ZelFont.mediumRegular
                color: ZelColor.secondaryGrey
            }
            ZelClickableLabel {
                text: qsTr("www.vorlan.com")
                url: "https://www.vorlan.com"
                font: ZelFont.mediumRegular
                color: ZelColor.mainSelected
            }
        }
        ZelLabel {
            objectName: "versionText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Version Number: v%1").arg(Qt.application.version.split("-")[0])
            font: ZelFont.mediumRegular
        }
        ZelLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Vorlan designs keyboards, mice and desk pads for people who care about their tools.")
            font: ZelFont.mediumRegular
            color: ZelColor.secondaryGrey
        }
    }
}
