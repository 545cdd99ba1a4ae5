import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// The tile of the device's own default picture or animation, with an info
// icon whose tooltip tells what the default does.
T.AbstractButton {
    id: control

    property bool selected: false
    property string tooltipText
    readonly property bool mousePressDisablesVisualFocus: true
    readonly property alias infoHovered: info.containsMouse

    implicitWidth: 122
    implicitHeight: 70
    hoverEnabled: true

    contentItem: Item {
        Image {
            anchors.fill: parent
            anchors.margins: 4
            source: "qrc:/images/default_display_image.png"
            fillMode: Image.PreserveAspectCrop
            smooth: true
        }
    }

    background: Rectangle {
        radius: 4
        color: control.hovered ? ZelColor.itemBackgroundHovered : ZelColor.itemBackground
        border.width: control.selected || control.visualFocus ? 2 : 1
        border.color: control.selected || control.visualFocus ? ZelColor.mainSelected : ZelColor.slotBorder
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
    }

    Image {
        objectName: "defaultImageInfo"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 6
        width: 16
        height: 16
        sourceSize: Qt.size(16, 16)
        source: "qrc:/infoCircle.svg"

        MouseArea {
            id: info
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            acceptedButtons: Qt.NoButton
        }

        ZelToolTip {
            objectName: "defaultImageToolTip"
            text: control.tooltipText
            visible: info.containsMouse && control.tooltipText !== ""
            timeout: 0
        }
    }

    DisabledVis {}
}
