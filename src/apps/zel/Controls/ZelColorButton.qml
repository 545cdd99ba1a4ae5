import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A colour swatch that acts as a button. Right clicks are reported apart.
T.AbstractButton {
    id: control

    property color buttonColor: "white"

    signal rightClicked()

    implicitWidth: 24
    implicitHeight: 24
    hoverEnabled: true
    font: ZelFont.mediumBold

    background: Rectangle {
        radius: 2
        color: control.buttonColor
        border.width: 1
        border.color: ZelColor.defaultGrey

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: ZelColor.mainBlack
            opacity: control.pressed ? 0.5 : control.hovered ? 0.3 : 0
        }
    }

    contentItem: Text {
        text: control.text
        font: control.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: ZelColor.background
    }

    // Takes the right button for itself, so a right click is never also a click.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: control.rightClicked()
    }

    DisabledVis {}
}
