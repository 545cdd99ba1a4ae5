import QtQuick 2.15
import Global 1.0

// A small card around a text.
Item {
    id: root

    property string text

    implicitWidth: label.implicitWidth + 26
    implicitHeight: label.implicitHeight + 18

    CardBackground {
        anchors.fill: parent
        color: ZelColor.sideMenu2
        radius: 4
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        font: ZelFont.smallRegular
        color: ZelColor.mainBlack
    }
}
