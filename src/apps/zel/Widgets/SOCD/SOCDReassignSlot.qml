import QtQuick 2.15
import Global 1.0

// One key of the selected pair: its name, "Click to reassign" while hovered,
// and "Select a new key" in a dashed frame while it waits for a key.
Item {
    id: root

    property string keyText
    property bool selected: false

    signal clicked()

    implicitWidth: 124
    implicitHeight: 72

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: mouseArea.containsMouse || root.selected ? ZelColor.slotBackgroundHover : ZelColor.slotBackground
        border.width: root.selected ? 0 : 1
        border.color: mouseArea.containsMouse ? ZelColor.slotBorderHover : ZelColor.slotBorder
    }

    Canvas {
        id: dashes
        anchors.fill: parent
        visible: root.selected
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = ZelColor.mainSelected
            ctx.lineWidth = 1
            ctx.setLineDash([8, 6])
            ctx.beginPath()
            ctx.roundedRect(0.5, 0.5, width - 1, height - 1, 4, 4)
            ctx.stroke()
        }
        onVisibleChanged: requestPaint()
        Connections {
            target: ZelColor
            function onMainSelectedChanged() { dashes.requestPaint() }
        }
    }

    Text {
        objectName: "slotText"
        anchors.fill: parent
        anchors.margins: 6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        font: root.selected || mouseArea.containsMouse ? ZelFont.smallRegular : ZelFont.largeBold
        color: root.selected ? ZelColor.mainSelected : ZelColor.mainBlack
        text: {
            if (mouseArea.containsMouse && !root.selected)
                return qsTr("Click to reassign")
            if (root.selected)
                return qsTr("Select a new key")
            return root.keyText
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
