import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Controls 1.0
import Global 1.0
import UtilsQt 1.0

// One DPI slot: its label, a field for the value and a slider. `value` comes
// from outside and is never written here; a value the user settles on leaves
// through valueEdited, and only once the slider is let go or the field loses
// focus, so the device is not written on every step of a drag or a keystroke.
T.AbstractButton {
    id: control

    property int value
    property int minValue
    property int maxValue
    property int step: 1
    property bool selected: false

    signal valueEdited(int value)

    readonly property bool editing: slider.pressed || field.activeFocus

    // The field's text on leaving it: empty gives the minimum; otherwise the
    // number is clamped into the range and rounded to the nearest multiple of the step.
    function adjusted(text) {
        const typed = parseInt(text, 10)
        if (isNaN(typed))
            return minValue
        const clamped = Math.max(minValue, Math.min(maxValue, typed))
        return step !== 0 ? Math.round(clamped / step) * step : clamped
    }

    function show(number) {
        showing = true
        slider.value = number
        if (!field.activeFocus)
            field.text = String(number)
        showing = false
    }

    function commit(number) {
        show(number)
        if (number !== value)
            valueEdited(number)
    }

    property bool showing: false

    implicitWidth: 261
    implicitHeight: 76
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    onValueChanged: {
        if (!editing)
            show(value)
    }
    Component.onCompleted: show(value)

    background: RoundedFrame {
        radius: 5
        color: control.activeFocus ? ZelColor.sideMenu1 : ZelColor.sideMenu2
        borderWidth: ZelGlobals.hairline
        borderColor: {
            if (control.selected)
                return ZelColor.mainSelected
            if (control.hovered)
                return ZelColor.itemGrey
            if (control.activeFocus)
                return ZelColor.secondaryGrey
            return ZelColor.defaultGrey
        }
    }

    contentItem: Item {
        Row {
            id: header
            x: 14
            y: 10
            spacing: 10

            ZelLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: ZelFont.smallRegular
                color: ZelColor.mainBlack
            }

            ZelTextField {
                id: field
                objectName: "dpiField"
                width: 70
                validator: IntegerValidator {
                    bottom: 0
                    top: Math.max(0, control.maxValue)
                }
                inputMethodHints: Qt.ImhDigitsOnly

                onActiveFocusChanged: {
                    if (!activeFocus) {
                        const number = control.adjusted(text)
                        text = String(number)
                        control.commit(number)
                    }
                }
                Keys.onReturnPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onEnterPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            }
        }

        ZelSlider {
            id: slider
            objectName: "dpiSlider"
            x: 14
            width: parent.width - 28
            anchors.top: header.bottom
            anchors.topMargin: 12
            minValue: control.minValue
            maxValue: control.maxValue
            step: control.step

            onValueChanged: {
                if (control.showing)
                    return
                if (!field.activeFocus)
                    field.text = String(value)
                if (!pressed)
                    control.commit(value)
            }
            onPressedChanged: {
                if (!pressed)
                    control.commit(value)
            }
        }
    }
}
