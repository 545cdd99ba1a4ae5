import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Controls 1.0
import Global 1.0

// A tick shape to choose: its picture above its name, framed in the colours
// of the selected, pressed, hovered and disabled states.
T.AbstractButton {
    id: control

    property url iconSource
    property bool selected: false

    readonly property color tint: !enabled ? ZelColor.disabledGrey
                                           : selected || pressed ? ZelColor.mainSelected : ZelColor.mainBlack

    implicitWidth: 125
    implicitHeight: 95
    hoverEnabled: true
    font: ZelFont.mediumRegular

    background: Rectangle {
        radius: 5
        color: control.pressed ? ZelColor.itemBackgroundSelectedHovered
             : control.selected ? ZelColor.itemBackgroundSelected
             : control.hovered ? ZelColor.itemBackgroundHovered : ZelColor.itemBackground
        border.width: control.selected || control.visualFocus ? 2 : 1
        border.color: !control.enabled ? ZelColor.disabledGrey
                    : control.selected ? ZelColor.mainSelected
                    : control.hovered ? ZelColor.buttonBorderGrey : ZelColor.defaultGrey
    }

    contentItem: Column {
        spacing: 8
        topPadding: 18

        TintedImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            sourceSize: Qt.size(32, 32)
            source: control.iconSource
            color: control.tint
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: control.text
            font: control.font
            color: control.tint
        }
    }
}
