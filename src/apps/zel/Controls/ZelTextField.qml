import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.TextField {
    id: control

    implicitWidth: Math.max(56, implicitBackgroundWidth + leftInset + rightInset,
                            placeholderText ? placeholder.implicitWidth + leftPadding + rightPadding : 0)
    implicitHeight: Math.max(24, contentHeight + topPadding + bottomPadding)
    padding: 4
    leftPadding: 8
    rightPadding: 8
    hoverEnabled: true
    selectByMouse: true
    font: ZelFont.smallRegular
    color: ZelColor.mainBlack
    selectionColor: ZelColor.mainSelected
    selectedTextColor: ZelColor.selected
    placeholderTextColor: ZelColor.secondaryGrey
    verticalAlignment: TextInput.AlignVCenter

    Text {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        visible: !control.length && !control.preeditText
        elide: Text.ElideRight
    }

    background: FieldBackground {
        implicitWidth: 56
        implicitHeight: 24
        field: control
    }
}
