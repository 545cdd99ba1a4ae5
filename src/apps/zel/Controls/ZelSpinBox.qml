import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A number field with arrow buttons. Typing is free between 0 and `to`; the
// number becomes the value when the field loses focus, and a number below
// `from` (or nothing) becomes `from` then.
T.SpinBox {
    id: control

    property string unitText

    implicitWidth: 84
    implicitHeight: 28
    editable: true
    hoverEnabled: true
    font: ZelFont.mediumRegular
    rightPadding: up.indicator.width + (unitText !== "" ? unit.implicitWidth + 6 : 0) + 4
    leftPadding: 8

    validator: IntValidator {
        bottom: 0
        top: Math.max(0, control.to)
    }

    // Turns the typed text into the value; called when the field loses focus.
    function commitText() {
        const typed = parseInt(input.text, 10)
        let number = isNaN(typed) ? control.from : typed
        number = Math.max(control.from, Math.min(control.to, number))
        const changed = number !== control.value
        control.value = number
        input.text = Qt.binding(() => control.textFromValue(control.value, control.locale))
        if (changed)
            control.valueModified()
    }

    contentItem: TextInput {
        id: input

        readonly property bool mousePressLosesFocus: true

        text: control.textFromValue(control.value, control.locale)
        font: control.font
        color: ZelColor.mainBlack
        selectionColor: ZelColor.mainSelected
        selectedTextColor: ZelColor.selected
        horizontalAlignment: Qt.AlignLeft
        verticalAlignment: Qt.AlignVCenter
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: Qt.ImhDigitsOnly
        selectByMouse: true
        clip: true

        onActiveFocusChanged: {
            if (!activeFocus)
                control.commitText()
        }
        Keys.onReturnPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        Keys.onEnterPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    }

    Text {
        id: unit
        anchors.right: control.up.indicator.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: control.unitText
        visible: text !== ""
        font: ZelFont.smallRegular
        color: ZelColor.itemGrey
    }

    up.indicator: Item {
        x: control.width - width
        width: 20
        height: control.height / 2

        Image {
            anchors.centerIn: parent
            source: "qrc:/chevron_up.svg"
            opacity: control.up.pressed ? 0.5 : 1
        }
    }

    down.indicator: Item {
        x: control.width - width
        y: control.height / 2
        width: 20
        height: control.height / 2

        Image {
            anchors.centerIn: parent
            source: "qrc:/chevron_down.svg"
            opacity: control.down.pressed ? 0.5 : 1
        }
    }

    background: Rectangle {
        radius: 4
        color: control.enabled ? ZelColor.backgroundGrey : ZelColor.defaultGrey
        border.width: 1
        border.color: {
            if (input.activeFocus)
                return ZelColor.mainSelected
            return control.hovered ? ZelColor.itemGrey : ZelColor.defaultGrey
        }
    }

    DisabledVis {}
}
