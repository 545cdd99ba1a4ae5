import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A theme choice of the theme page: its picture, then its name.
T.AbstractButton {
    id: control

    property bool selected: false
    property url picture
    readonly property bool mousePressDisablesVisualFocus: true

    implicitWidth: 270
    implicitHeight: 60
    hoverEnabled: true
    font: ZelFont.mediumBold

    background: Rectangle {
        radius: 5
        color: ZelColor.background
        border.width: control.selected || control.hovered || control.visualFocus ? 2 : 1
        border.color: control.selected ? ZelColor.mainSelected
                                       : control.hovered || control.visualFocus ? ZelColor.itemGrey : ZelColor.defaultGrey
    }

    contentItem: Item {
        Image {
            id: image
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 28
            sourceSize: Qt.size(80, 56)
            source: control.picture
        }
        Text {
            anchors.left: image.right
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.selected ? ZelColor.mainSelected : ZelColor.mainBlack
        }
    }
}
