import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A language of the language page.
T.AbstractButton {
    id: control

    property bool selected: false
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

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.selected ? ZelColor.mainSelected : ZelColor.mainBlack
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
