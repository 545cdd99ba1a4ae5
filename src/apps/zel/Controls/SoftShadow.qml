import QtQuick 2.15

// A soft shadow under a rounded rectangle drawn without effects: a few
// widening, fading outlines. Stands in for a drop shadow where Qt Quick's
// software renderer draws no effects.
Item {
    id: root

    property real radius: 0
    property color color: "#50000000"
    property real spread: 8
    property real verticalOffset: 2
    property real horizontalOffset: 0
    readonly property int steps: 4

    Repeater {
        model: root.steps

        Rectangle {
            required property int index
            readonly property real grow: root.spread * (index + 1) / root.steps

            x: root.horizontalOffset - grow / 2
            y: root.verticalOffset - grow / 2
            width: root.width + grow
            height: root.height + grow
            radius: root.radius + grow / 2
            color: "transparent"
            border.width: root.spread / root.steps
            border.color: Qt.rgba(root.color.r, root.color.g, root.color.b,
                                  root.color.a * (root.steps - index) / (root.steps * 2))
        }
    }
}
