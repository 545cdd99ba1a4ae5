import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.TextArea {
    id: control

    implicitWidth: Math.max(120, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(60, contentHeight + topPadding + bottomPadding)
    padding: 8
    hoverEnabled: true
    wrapMode: TextEdit.Wrap
    selectByMouse: true
    font: ZelFont.smallRegular
    color: ZelColor.mainBlack
    selectionColor: ZelColor.mainSelected
    selectedTextColor: ZelColor.selected
    placeholderText: qsTr("Please enter text (max 1000 characters)")
    placeholderTextColor: ZelColor.secondaryGrey

    Text {
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        wrapMode: Text.WordWrap
        visible: !control.length && !control.preeditText
    }

    background: FieldBackground {
        field: control
    }
}
