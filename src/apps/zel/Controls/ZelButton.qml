import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.Button {
    id: control

    property bool rounded: false
    readonly property bool hoveredOrFocused: hovered || visualFocus

    implicitWidth: Math.max(110, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(32, implicitContentHeight + topPadding + bottomPadding)
    padding: 6
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true
    font: ZelFont.mediumRegular

    contentItem: Text {
        text: control.text
        font: control.font
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: control.enabled && (control.highlighted || control.hoveredOrFocused) ? ZelColor.selected
                                                                                    : ZelColor.mainBlack
    }

    background: Rectangle {
        radius: control.rounded ? height / 2 : 4
        color: {
            // Grey whatever the renderer: where effects are drawn the disabled
            // look drains the colour anyway, where they are not (the software
            // renderer) a highlighted button would stay pink.
            if (!control.enabled)
                return ZelColor.defaultGrey
            if (control.pressed)
                return ZelColor.mainSelected
            if (control.highlighted)
                return control.hoveredOrFocused ? ZelColor.hoverClicked : ZelColor.mainSelected
            return control.hoveredOrFocused ? ZelColor.itemGrey : ZelColor.defaultGrey
        }
        border.width: control.visualFocus ? 1 : 0
        border.color: ZelColor.mainBlack
    }

    DisabledVis {}
}
