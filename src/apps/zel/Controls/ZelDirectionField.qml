import QtQuick 2.15
import Global 1.0
import CppTypes 1.0

// The directions of a lighting effect: a button per direction the effect
// offers, in a fixed order; the current one highlighted.
Row {
    id: root

    property int direction: 0
    property var availableDirections: []

    spacing: 6

    Repeater {
        model: [
            { direction: LightingParameters.Left, text: "\u2190" },
            { direction: LightingParameters.Right, text: "\u2192" },
            { direction: LightingParameters.Up, text: "\u2191" },
            { direction: LightingParameters.Down, text: "\u2193" },
            { direction: LightingParameters.Horizontal, text: "\u2194" },
            { direction: LightingParameters.Vertical, text: "\u2195" },
            { direction: LightingParameters.Clockwise, text: "\u27f3" },
            { direction: LightingParameters.Counterclockwise, text: "\u27f2" },
            { direction: LightingParameters.Inward, text: "\u2192\u2190" },
            { direction: LightingParameters.Outward, text: "\u2190\u2192" }
        ]

        ZelButton {
            objectName: "direction_" + modelData.direction
            width: 40
            height: 40
            padding: 0
            leftPadding: 0
            rightPadding: 0
            text: modelData.text
            visible: Array.prototype.indexOf.call(root.availableDirections, modelData.direction) >= 0
            highlighted: root.direction === modelData.direction
            onClicked: root.direction = modelData.direction
        }
    }
}
