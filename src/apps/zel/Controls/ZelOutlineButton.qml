import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.Button {
    id: control

    property bool rounded: false
    property alias source: icon.source

    implicitWidth: Math.max(80, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(30, implicitContentHeight + topPadding + bottomPadding)
    padding: 6
    leftPadding: 10
    rightPadding: 10
    spacing: 6
    hoverEnabled: true
    font: ZelFont.smallRegular

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: control.spacing

            Image {
                id: icon
                width: 18
                height: 18
                sourceSize: Qt.size(18, 18)
                anchors.verticalCenter: parent.verticalCenter
                visible: status === Image.Ready
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.highlighted ? ZelColor.mainSelected : ZelColor.mainBlack
            }
        }
    }

    background: Rectangle {
        radius: control.rounded ? height / 2 : 4
        color: "transparent"
        border.width: control.visualFocus ? 2 : 1
        border.color: {
            if (control.highlighted || control.pressed)
                return ZelColor.mainSelected
            return control.hovered || control.visualFocus ? ZelColor.itemGrey : ZelColor.defaultGrey
        }
    }

    DisabledVis {}
}
