import QtQuick 2.15
import Global 1.0

// A check box over a spin box. The spin box only counts while the box is
// checked, and a value held by an arrow button is passed on once released,
// so a device is not written at every repeat step. `toggled` and
// `valueModified` tell the user's changes from those set by the caller.
Column {
    id: root

    required property string title
    required property int from
    required property int to
    property int step: 1
    property int value: from
    property bool checked: false
    property string tooltip
    property string unitText
    readonly property alias spinBox: spinBox

    signal toggled()
    signal valueModified()

    spacing: 8

    ZelCheckBox {
        id: checkBox
        text: root.title
        checked: root.checked
        onToggled: {
            root.checked = checked
            root.toggled()
        }

        ZelToolTip {
            text: root.tooltip
            delay: 500
            visible: checkBox.hovered && root.tooltip !== ""
        }
    }

    ZelSpinBox {
        id: spinBox

        readonly property bool arrowHeld: up.pressed || down.pressed

        width: Math.max(90, implicitWidth)
        from: root.from
        to: root.to
        stepSize: root.step
        unitText: root.unitText
        enabled: root.checked

        function passOn() {
            if (root.checked && !arrowHeld && root.value !== value) {
                root.value = value
                root.valueModified()
            }
        }

        onValueModified: passOn()
        onArrowHeldChanged: passOn()
    }

    // Shown queued, so that a value clamped by the caller in reply to a change
    // from here is not overwritten by the spin box in the same turn.
    onValueChanged: Qt.callLater(showValue)
    Component.onCompleted: showValue()

    function showValue() {
        spinBox.value = root.value
    }
}
