import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0
import Controls 1.0

// An entry of the settings dialog's side menu.
T.AbstractButton {
    id: control

    property bool selected: false
    property bool dotVisible: false
    readonly property bool mousePressDisablesVisualFocus: true

    implicitWidth: 100
    implicitHeight: 32
    hoverEnabled: true
    font: ZelFont.mediumRegular

    background: Rectangle {
        radius: 4
        color: control.selected ? ZelColor.mainSelected
                                : control.hovered || control.visualFocus ? ZelColor.defaultGrey : ZelColor.sideMenu1
    }

    contentItem: Item {
        Text {
            id: label
            // In line with the heading above the menu, 30 from the dialog's edge.
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            color: control.selected ? ZelColor.selected : ZelColor.mainBlack
        }
        ZelDotTag {
            objectName: "menuDot"
            anchors.top: label.top
            anchors.right: label.right
            anchors.topMargin: 0
            anchors.rightMargin: -10
            visible: control.dotVisible
        }
    }
}
