import QtQuick 2.15
import Global 1.0

// One short line with an information sign: what a page sets up reaches only
// some programs on this desktop. The page decides when it shows.
Item {
    id: root

    property string text

    implicitWidth: sign.width + label.anchors.leftMargin + label.implicitWidth
    implicitHeight: Math.max(sign.height, label.implicitHeight)

    TintedImage {
        id: sign
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.topMargin: 1
        width: 14
        height: 14
        sourceSize: Qt.size(28, 28)
        source: "qrc:/infoCircle.svg"
        color: ZelColor.mainSelected
    }
    Text {
        id: label
        anchors.left: sign.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        text: root.text
        font: ZelFont.smallRegular
        color: ZelColor.secondaryGrey
        wrapMode: Text.WordWrap
    }
}
