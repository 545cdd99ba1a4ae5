import QtQuick 2.15
import Global 1.0

// A framed warning with a title and a wrapped description.
Rectangle {
    id: root

    property string title
    property string description

    implicitWidth: 340
    implicitHeight: content.implicitHeight + 24
    radius: 4
    color: ZelColor.warningBannerBackground
    border.width: 1
    border.color: ZelColor.warningBannerBorder

    Row {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        TintedImage {
            id: sign
            width: 20
            height: 20
            sourceSize: Qt.size(40, 40)
            source: "qrc:/exclamation_transparent.svg"
            color: ZelColor.warningBannerText
        }
        Column {
            width: parent.width - sign.width - parent.spacing
            spacing: 4

            Text {
                width: parent.width
                text: root.title
                visible: text !== ""
                font: ZelFont.mediumBold
                color: ZelColor.warningBannerText
                wrapMode: Text.WordWrap
            }
            Text {
                width: parent.width
                text: root.description
                font: ZelFont.smallRegular
                color: ZelColor.warningBannerText
                wrapMode: Text.WordWrap
            }
        }
    }
}
