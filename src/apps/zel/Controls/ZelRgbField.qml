import QtQuick 2.15
import Global 1.0

// Red, green and blue as numbers from 0 to 255. A finished edit reports the
// new colour, always fully opaque.
Row {
    id: root

    property color color: "white"

    signal edited(color newColor)

    spacing: 12

    readonly property var channelNames: ["R", "G", "B"]

    function channelText(index) {
        const channels = [root.color.r, root.color.g, root.color.b]
        return String(Math.round(channels[index] * 255))
    }

    function writeChannel(index, text) {
        const channels = [root.color.r, root.color.g, root.color.b]
        channels[index] = parseInt(text, 10) / 255
        root.edited(Qt.rgba(channels[0], channels[1], channels[2], 1))
    }

    Repeater {
        model: 3

        Row {
            spacing: 6

            ZelLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: root.channelNames[index]
                font: ZelFont.mediumRegular
            }
            ZelTextField {
                id: field

                objectName: "rgbField" + root.channelNames[index]
                width: 56
                text: root.channelText(index)
                // Whole numbers from 0 to 255; anything else cannot be typed.
                validator: RegularExpressionValidator {
                    regularExpression: /^(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])$/
                }

                onEditingFinished: root.writeChannel(index, text)
                // An empty field shows the colour's value again.
                onActiveFocusChanged: {
                    if (!activeFocus)
                        text = Qt.binding(() => root.channelText(index))
                }
            }
        }
    }
}
