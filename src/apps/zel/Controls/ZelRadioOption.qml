import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A selectable card: a radio mark with a title over a description.
T.RadioButton {
    id: control

    property string title
    property string description

    implicitWidth: 261
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 10
    spacing: 8
    hoverEnabled: true
    font: ZelFont.mediumBold

    indicator: null

    contentItem: Row {
        spacing: control.spacing

        MarkIndicator {
            id: mark
            y: (titleText.height - height) / 2
            button: control
            round: true
        }
        Column {
            width: control.availableWidth - mark.width - control.spacing
            spacing: 4

            Text {
                id: titleText
                width: parent.width
                text: control.title
                font: control.font
                color: ZelColor.mainBlack
                wrapMode: Text.WordWrap
            }
            Text {
                width: parent.width
                text: control.description
                visible: text !== ""
                font: ZelFont.smallRegular
                color: ZelColor.itemGrey
                wrapMode: Text.WordWrap
            }
        }
    }

    background: Rectangle {
        radius: 4
        color: {
            if (control.checked)
                return control.hovered ? ZelColor.itemBackgroundSelectedHovered : ZelColor.itemBackgroundSelected
            return control.hovered ? ZelColor.slotBackgroundHover : ZelColor.slotBackground
        }
        border.width: ZelGlobals.hairline
        border.color: {
            if (control.checked || control.visualFocus)
                return ZelColor.mainSelected
            return control.hovered ? ZelColor.slotBorderHover : ZelColor.slotBorder
        }
    }

    DisabledVis {}
}
