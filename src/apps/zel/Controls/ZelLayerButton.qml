import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A choice among layers or modes: an icon and a text on a framed background.
T.Button {
    id: control

    property url iconSource

    implicitWidth: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
    padding: 8
    spacing: 8
    checkable: true
    hoverEnabled: true
    font: ZelFont.mediumRegular

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.centerIn: parent
            spacing: control.spacing

            TintedImage {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                sourceSize: Qt.size(32, 32)
                visible: control.iconSource.toString() !== ""
                source: control.iconSource
                color: {
                    if (control.checked)
                        return ZelColor.mainSelected
                    if (control.pressed)
                        return ZelColor.mainSelectedDesaturated
                    return control.hovered ? ZelColor.itemHover2 : ZelColor.itemGrey
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.checked ? ZelColor.mainSelected : ZelColor.mainBlack
            }
        }
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 5
            opacity: 0.3
            color: {
                if (control.checked)
                    return control.hovered ? ZelColor.itemBackgroundSelectedHovered : ZelColor.itemBackgroundSelected
                return control.hovered ? ZelColor.slotBackgroundHover : ZelColor.slotBackground
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: 5
            color: "transparent"
            border.width: 2
            border.color: {
                if (control.checked || control.visualFocus)
                    return ZelColor.mainSelected
                return control.hovered ? ZelColor.slotBorderHover : ZelColor.slotBorder
            }
        }
    }

    DisabledVis {}
}
