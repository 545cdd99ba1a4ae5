import QtQuick 2.15
import QtQml 2.15
import Controls 1.0
import Global 1.0
import UtilsQt 1.0

// One haptic parameter: its caption, a number field and a slider with step 1,
// all showing `value`. The field is not overwritten while it has focus; the
// owner writes the value on only while `readyWrite` holds.
Item {
    id: root

    property alias text: caption.text
    property int minValue: 0
    property int maxValue: 100
    property int value: minValue
    readonly property bool readyWrite: !slider.pressed && !field.activeFocus
    readonly property alias field: field

    implicitWidth: 261
    implicitHeight: 44

    Text {
        id: caption
        anchors.left: parent.left
        anchors.verticalCenter: field.verticalCenter
        font: ZelFont.mediumRegular
        color: ZelColor.mainBlack
    }

    ZelTextField {
        id: field
        objectName: "numberField"
        anchors.right: parent.right
        anchors.top: parent.top
        width: 56
        horizontalAlignment: TextInput.AlignHCenter
        // Whole numbers in range only where the range is not empty.
        validator: root.minValue < root.maxValue ? rangeValidator : null
        onTextEdited: {
            const number = parseInt(text, 10)
            if (acceptableInput && !isNaN(number))
                root.value = number
        }
        Keys.onReturnPressed: focus = false
        Keys.onEnterPressed: focus = false
        Keys.onEscapePressed: focus = false

        IntValidator {
            id: rangeValidator
            bottom: root.minValue
            top: root.maxValue
        }
        Binding on text {
            value: String(root.value)
            when: !field.activeFocus
            restoreMode: Binding.RestoreNone
        }
    }

    ZelSlider {
        id: slider
        objectName: "slider"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        minValue: root.minValue
        maxValue: root.maxValue
        step: 1
    }

    Multibinding {
        MultibindingItem { object: root; property: "value" }
        MultibindingItem { object: slider; property: "value" }
    }
}
