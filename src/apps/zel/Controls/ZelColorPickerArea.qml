import QtQuick 2.15
import Global 1.0

// Picks a colour: hue across and saturation down the upper field, value along
// the strip below. Pressing or dragging reports every colour on the way.
Item {
    id: root

    property color color: "red"
    readonly property int stripHeight: 24
    readonly property int gap: 8
    readonly property real fieldValue: 0.95
    readonly property real fieldHeight: height - stripHeight - gap

    // The picked colour as hue, saturation and value. Kept apart from `color`
    // so that hue survives a grey and saturation survives black.
    property real hue: 0
    property real saturation: 1
    property real value: 1

    signal edited(color newColor)
    signal editFinished()

    implicitWidth: 350
    implicitHeight: 240

    onColorChanged: adoptColor()
    Component.onCompleted: adoptColor()

    function adoptColor() {
        if (Qt.colorEqual(root.color, pickedColor()))
            return
        value = root.color.hsvValue
        if (value > 0)
            saturation = root.color.hsvSaturation
        if (value > 0 && saturation > 0)
            hue = Math.max(0, root.color.hsvHue)
    }

    function pickedColor() {
        return Qt.hsva(hue, saturation, value, 1)
    }

    function clamp(x) {
        return Math.max(0, Math.min(1, x))
    }

    function pickField(x, y) {
        hue = clamp(x / width)
        saturation = clamp(1 - y / fieldHeight)
        report()
    }

    function pickStrip(x) {
        value = clamp(1 - x / width)
        report()
    }

    function report() {
        const picked = pickedColor()
        root.color = picked
        root.edited(picked)
    }

    Rectangle {
        id: field
        width: parent.width
        height: root.fieldHeight
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0 / 6; color: Qt.hsva(0 / 6, 1, root.fieldValue, 1) }
            GradientStop { position: 1 / 6; color: Qt.hsva(1 / 6, 1, root.fieldValue, 1) }
            GradientStop { position: 2 / 6; color: Qt.hsva(2 / 6, 1, root.fieldValue, 1) }
            GradientStop { position: 3 / 6; color: Qt.hsva(3 / 6, 1, root.fieldValue, 1) }
            GradientStop { position: 4 / 6; color: Qt.hsva(4 / 6, 1, root.fieldValue, 1) }
            GradientStop { position: 5 / 6; color: Qt.hsva(5 / 6, 1, root.fieldValue, 1) }
            GradientStop { position: 6 / 6; color: Qt.hsva(0, 1, root.fieldValue, 1) }
        }

        // Saturation fades to grey downwards.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.hsva(0, 0, root.fieldValue, 0) }
                GradientStop { position: 1; color: Qt.hsva(0, 0, root.fieldValue, 1) }
            }
        }

        Marker {
            centreX: root.hue * field.width
            centreY: (1 - root.saturation) * field.height
            fill: Qt.hsva(root.hue, root.saturation, root.fieldValue, 1)
        }
    }

    Rectangle {
        id: strip
        y: root.fieldHeight + root.gap
        width: parent.width
        height: root.stripHeight
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.hsva(root.hue, root.saturation, 1, 1) }
            GradientStop { position: 1; color: "black" }
        }

        Marker {
            centreX: (1 - root.value) * strip.width
            centreY: strip.height / 2
            fill: root.color
        }
    }

    MouseArea {
        anchors.fill: parent

        property bool editingStrip: false

        function pick(mouse) {
            if (editingStrip)
                root.pickStrip(mouse.x)
            else
                root.pickField(mouse.x, mouse.y)
        }

        onPressed: {
            editingStrip = mouse.y >= root.fieldHeight + root.gap / 2
            pick(mouse)
        }
        onPositionChanged: {
            if (pressed)
                pick(mouse)
        }
        onReleased: root.editFinished()
    }

    // A ring at the picked position, kept inside the area.
    component Marker: Rectangle {
        property real centreX
        property real centreY
        property color fill

        x: Math.max(0, Math.min(parent.width - width, centreX - width / 2))
        y: Math.max(0, Math.min(parent.height - height, centreY - height / 2))
        width: 16
        height: 16
        radius: 8
        color: fill
        border.width: 1
        border.color: ZelColor.background
    }
}
