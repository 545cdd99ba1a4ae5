import QtQuick 2.15
import Global 1.0

// A warning sign whose tooltip stays while the mouse rests on it.
Item {
    id: root

    required property string tooltipText

    implicitWidth: 20
    implicitHeight: 18

    TintedImage {
        anchors.fill: parent
        sourceSize: Qt.size(40, 36)
        source: "qrc:/attention_tag.svg"
        color: hover.hovered ? ZelColor.mainSelected : ZelColor.itemGrey
    }

    HoverHandler {
        id: hover
    }

    ZelToolTip {
        text: root.tooltipText
        timeout: 0
        visible: hover.hovered
    }
}
