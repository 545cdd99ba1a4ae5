import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// The "+" tile that opens the file dialog of a display picture.
T.AbstractButton {
    id: control

    readonly property bool mousePressDisablesVisualFocus: true

    implicitWidth: 122
    implicitHeight: 70
    hoverEnabled: true
    text: "+"
    font.pixelSize: 32

    contentItem: Text {
        text: control.text
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.hovered || control.visualFocus ? ZelColor.mainSelected : ZelColor.secondaryGrey
    }

    background: Rectangle {
        radius: 4
        color: control.pressed ? ZelColor.itemBackgroundSelected
                               : control.hovered ? ZelColor.itemBackgroundHovered : ZelColor.itemBackground
        border.width: control.visualFocus ? 2 : 1
        border.color: control.visualFocus ? ZelColor.mainSelected : ZelColor.slotBorder
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }

    DisabledVis {}
}
