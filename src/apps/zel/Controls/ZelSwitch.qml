import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.Switch {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight) + topPadding + bottomPadding
    padding: 2
    spacing: 8
    hoverEnabled: true
    font: ZelFont.mediumRegular

    indicator: Rectangle {
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 24
        implicitHeight: 14
        radius: 13
        color: control.checked ? ZelColor.mainSelected
                               : control.hovered ? ZelColor.itemGrey : ZelColor.defaultGrey
        border.width: control.visualFocus ? 1 : 0
        border.color: ZelColor.mainBlack

        Rectangle {
            width: 10
            height: 10
            radius: 5
            y: 2
            x: control.checked ? parent.width - width - 2 : 2
            color: "#FFFFFF"

            Behavior on x {
                NumberAnimation { duration: 100 }
            }
        }
    }

    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        visible: text !== ""
        font: control.font
        color: ZelColor.mainBlack
        verticalAlignment: Text.AlignVCenter
    }

    DisabledVis {}
}
