import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A checkable row for one key sound: its icon, its name and, at the right, a
// ring that holds a dot while the sound is the chosen one.
T.Button {
    id: control

    property url iconSource
    readonly property bool hoveredOrFocused: hovered || visualFocus

    implicitWidth: 257
    implicitHeight: 48
    leftPadding: 12
    rightPadding: 16
    checkable: true
    hoverEnabled: true
    font: ZelFont.mediumRegular

    contentItem: RowLayout {
        spacing: 10

        Image {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 32
            source: control.iconSource
            sourceSize: Qt.size(40, 32)
        }
        // The name takes the room between the icon and the ring, on a second
        // line where one is too short, so that the ring stays on the card:
        // broken between its words only, a word too wide for the room set a
        // little smaller (four fifths of its type at the least) and, where it
        // still does not fit, shortened.
        Text {
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: ZelGlobals.unbrokenWords(control.text)
            font: control.font
            color: ZelColor.mainBlack
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.Fit
            minimumPixelSize: Math.ceil(control.font.pixelSize * 0.8)
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        Rectangle {
            objectName: "ring"
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            radius: 6
            color: "transparent"
            border.width: 1
            border.color: control.checked ? ZelColor.mainSelected : ZelColor.slotBorder

            Rectangle {
                objectName: "dot"
                anchors.centerIn: parent
                width: 6
                height: 6
                radius: 3
                visible: control.checked
                color: ZelColor.mainSelected
            }
        }
    }

    background: Item {
        // Only the fill is translucent; the text and ring above stay whole.
        Rectangle {
            anchors.fill: parent
            radius: 5
            opacity: 0.3
            border.width: 2
            color: {
                if (control.hoveredOrFocused)
                    return control.checked ? ZelColor.itemBackgroundSelectedHovered : ZelColor.slotBackgroundHover
                return control.checked ? ZelColor.itemBackgroundSelected : ZelColor.slotBackground
            }
            border.color: {
                if (control.hoveredOrFocused)
                    return control.checked ? ZelColor.mainSelectedHighlighted : ZelColor.slotBorderHover
                return control.checked ? ZelColor.mainSelected : ZelColor.slotBorder
            }
        }
    }

    DisabledVis {}
}
