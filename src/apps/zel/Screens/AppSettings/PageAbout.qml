import QtQuick 2.15
import Global 1.0
import Controls 1.0

// Who makes the program, and its version.
Item {
    id: page

    // The least room left at each side of the version.
    readonly property int sideMargin: 40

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
        // A package's version is long: on one line, wider than the column
        // where the page has room, and where even the page is too narrow,
        // shortened in the middle with the whole of it in a tooltip.
        ZelLabel {
            id: versionText
            objectName: "versionText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, page.width - 2 * page.sideMargin)
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            text: qsTr("Version Number: v%1").arg(Qt.application.version.split("-")[0])
            font: ZelFont.mediumRegular

            HoverHandler {
                id: versionHover
            }
            ZelToolTip {
                objectName: "versionTextTip"
                text: versionText.text
                timeout: 0
                visible: versionHover.hovered && versionText.truncated
            }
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
