import QtQuick 2.15
import Global 1.0

// The box of a check box, or with `round` the ring of a radio button.
Rectangle {
    id: root

    property Item button: null
    property bool round: false

    readonly property bool checked: button !== null && button.checked
    readonly property color markColor: {
        if (button === null)
            return ZelColor.defaultGrey
        if (button.checked || button.pressed)
            return button.hovered ? ZelColor.hoverClicked : ZelColor.mainSelected
        if (button.hovered)
            return ZelColor.itemGrey
        return button.visualFocus ? ZelColor.hoverClicked : ZelColor.defaultGrey
    }

    implicitWidth: 12
    implicitHeight: 12
    radius: round ? width / 2 : 2
    color: "transparent"
    border.width: 1
    border.color: round && button !== null && !button.enabled ? "#F1F1F1" : markColor

    Rectangle {
        anchors.centerIn: parent
        width: root.round ? parent.width / 2 : 6
        height: width
        radius: root.round ? width / 2 : 1
        color: root.markColor
        visible: root.checked
    }
}
