import QtQuick 2.15
import QtQuick.Controls 2.15
import Global 1.0

// One round hardware-profile button of the device panel: a ring and a filled
// circle inside it, both in the colour of the button's state.
Button {
    id: control

    readonly property color stateColor: {
        if (control.highlighted)
            return ZelColor.mainSelected
        if (control.hovered || control.visualFocus)
            return ZelColor.itemGrey
        return ZelColor.defaultGrey
    }

    font: ZelFont.smallRegular
    hoverEnabled: true

    background: Rectangle {
        radius: width / 2
        color: "transparent"
        border.width: control.hovered || control.highlighted || control.visualFocus ? 1 : 0
        border.color: control.stateColor

        Rectangle {
            objectName: "fill"
            anchors.fill: parent
            anchors.margins: 3
            radius: width / 2
            color: control.stateColor
        }
    }

    contentItem: Text {
        text: control.text
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.highlighted ? ZelColor.selected : ZelColor.mainBlack
    }

    DisabledVis {}
}
