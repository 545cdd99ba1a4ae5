import QtQuick 2.15
import Global 1.0

// A titled box holding a slider and, at its right, an on/off switch.
Rectangle {
    id: root

    property string title
    property bool needCentredTitle: true
    property alias boxSwitch: boxSwitch
    property alias slider: slider

    anchors.fill: parent
    radius: 4
    color: ZelColor.sideMenu2

    Text {
        id: titleText
        anchors.top: parent.top
        anchors.topMargin: 14
        x: root.needCentredTitle && !boxSwitch.visible ? (parent.width - width) / 2 : 16
        text: root.title
        font: ZelFont.largeBold
        color: ZelColor.mainBlack
    }

    ZelSwitch {
        id: boxSwitch
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: titleText.verticalCenter
    }

    ZelSlider {
        id: slider
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: titleText.bottom
        anchors.topMargin: 12
        width: 320
        minValue: 0
        maxValue: 100
        step: 1
        leftText: qsTr("0 %")
        rightText: qsTr("100 %")
    }
}
