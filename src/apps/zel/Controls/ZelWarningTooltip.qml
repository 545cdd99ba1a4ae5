import QtQuick 2.15
import Global 1.0

// An inline warning: a dot with "!" and the text next to it.
Row {
    id: root

    required property string text
    required property bool visibleCondition
    property bool isGrayed: false

    spacing: 6
    visible: visibleCondition

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 15
        height: 15
        radius: width / 2
        color: root.isGrayed ? ZelColor.itemGrey : ZelColor.mainSelected

        Text {
            anchors.centerIn: parent
            text: "!"
            font: ZelFont.smallRegular
            color: "#FFFFFF"
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        font: ZelFont.smallRegular
        color: root.isGrayed ? ZelColor.itemGrey : ZelColor.mainSelected
    }
}
