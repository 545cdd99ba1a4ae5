import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A picture that acts as a button, tinted by its state.
T.AbstractButton {
    id: control

    required property url source
    // Size of the picture relative to its own size (not the item's scale).
    property real scale: 1.0
    property string tooltip: ""
    readonly property bool mousePressDisablesVisualFocus: true

    implicitWidth: picture.width
    implicitHeight: picture.height
    hoverEnabled: true

    contentItem: Item {
        TintedImage {
            id: picture
            anchors.centerIn: parent
            source: control.source
            width: natural.implicitWidth * control.scale
            height: natural.implicitHeight * control.scale
            color: {
                if (control.pressed)
                    return ZelColor.mainSelected
                return control.hovered || control.visualFocus ? ZelColor.itemHover2 : ZelColor.itemGrey
            }
        }
        // The picture's own size, which the scale applies to.
        Image {
            id: natural
            source: control.source
            visible: false
        }
    }

    ZelToolTip {
        text: control.tooltip
        delay: 500
        visible: control.hovered && control.tooltip !== ""
    }

    DisabledVis {}
}
