import QtQuick 2.15
import Global 1.0
import Controls 1.0

// One pair of the list: its two keys, its rule and a button that removes it.
// A key name longer than four characters scrolls back and forth in its box.
Item {
    id: root

    property string firstKeyName
    property string secondKeyName
    property string modeText
    property bool current: false

    signal clicked()
    signal removeClicked()

    implicitWidth: 249
    implicitHeight: 36

    component KeyBox: Rectangle {
        id: box

        property string keyText

        width: 28
        height: 28
        radius: 4
        color: ZelColor.keyBackground
        border.width: root.current ? 1 : 0
        border.color: ZelColor.mainSelected
        clip: true

        Text {
            id: name
            readonly property bool scrolls: box.keyText.length > 4
            readonly property real travel: Math.max(0, implicitWidth - box.width + 6)
            x: scrolls ? 3 : (box.width - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            text: box.keyText
            font: ZelFont.smallRegular
            color: ZelColor.mainBlack

            SequentialAnimation on x {
                running: name.scrolls && name.travel > 0
                loops: Animation.Infinite
                PauseAnimation { duration: 1000 }
                NumberAnimation { from: 3; to: 3 - name.travel; duration: 1500; easing.type: Easing.InOutQuad }
                PauseAnimation { duration: 800 }
                NumberAnimation { from: 3 - name.travel; to: 3; duration: 1500; easing.type: Easing.InOutQuad }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: {
            if (root.current)
                return rowArea.containsMouse ? ZelColor.itemBackgroundSelectedHovered : ZelColor.itemBackgroundSelected
            return rowArea.containsMouse ? ZelColor.itemBackgroundHovered : ZelColor.itemBackground
        }
    }

    MouseArea {
        id: rowArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        KeyBox { objectName: "firstKeyBox"; keyText: root.firstKeyName }
        KeyBox { objectName: "secondKeyBox"; keyText: root.secondKeyName }
        Text {
            objectName: "modeText"
            width: root.width - 6 - 2 * 28 - 3 * 6 - trash.width - 6
            anchors.verticalCenter: parent.verticalCenter
            text: root.modeText
            elide: Text.ElideRight
            font: ZelFont.smallRegular
            color: ZelColor.secondaryGrey
        }
    }

    ZelIconButton {
        id: trash
        objectName: "removePair"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        source: "qrc:/trashcan.svg"
        onClicked: root.removeClicked()
    }
}
