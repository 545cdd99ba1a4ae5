import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A slider with optional texts under its two ends. `moved` tells the user's
// changes from those set by the caller.
Item {
    id: root

    required property real minValue
    required property real maxValue
    property real value: minValue
    property real step: 1
    property string leftText
    property string rightText
    // Mirrored: the minimum at the right.
    property bool inverted: false
    readonly property alias pressed: slider.pressed

    signal moved()

    implicitWidth: 200
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 4

        T.Slider {
            id: slider

            width: parent.width
            implicitHeight: 16
            from: root.minValue
            to: root.maxValue
            stepSize: root.step
            snapMode: T.Slider.SnapAlways
            value: root.value
            hoverEnabled: true
            LayoutMirroring.enabled: root.inverted

            onMoved: {
                root.value = value
                root.moved()
            }

            background: Item {
                x: slider.leftPadding
                width: slider.availableWidth
                height: slider.height

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 4
                    radius: 2
                    color: ZelColor.defaultGrey

                    Rectangle {
                        x: slider.mirrored ? parent.width - width : 0
                        width: slider.position * parent.width
                        height: parent.height
                        radius: 2
                        color: ZelColor.mainSelected
                    }
                }
            }

            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + (slider.availableHeight - height) / 2
                width: 12
                height: 12
                radius: 6
                color: slider.pressed ? ZelColor.hoverClicked : ZelColor.mainSelected
                border.width: slider.visualFocus || slider.hovered ? 2 : 0
                border.color: ZelColor.mainBlack
            }
        }

        Item {
            width: parent.width
            height: Math.max(leftLabel.implicitHeight, rightLabel.implicitHeight)
            visible: root.leftText !== "" || root.rightText !== ""

            Text {
                id: leftLabel
                anchors.left: parent.left
                text: root.leftText
                visible: text !== ""
                font: ZelFont.smallRegular
                color: ZelColor.itemGrey
            }
            Text {
                id: rightLabel
                anchors.right: parent.right
                text: root.rightText
                visible: text !== ""
                font: ZelFont.smallRegular
                color: ZelColor.itemGrey
            }
        }
    }

    DisabledVis {}
}
