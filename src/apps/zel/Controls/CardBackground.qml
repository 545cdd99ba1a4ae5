import QtQuick 2.15
import QtGraphicalEffects 1.15

// A rounded card with a soft shadow, the background of dialogs, tooltips and
// pop-up lists.
Item {
    id: root

    property alias color: card.color
    property alias radius: card.radius
    property alias border: card.border
    property bool shadowVisible: true
    property color shadowColor: "#50000000"
    property real shadowRadius: 12

    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software

    DropShadow {
        anchors.fill: card
        source: card
        visible: root.shadowVisible && root.effects
        radius: root.shadowRadius
        samples: 25
        verticalOffset: 2
        color: root.shadowColor
        transparentBorder: true
    }
    SoftShadow {
        anchors.fill: card
        visible: root.shadowVisible && !root.effects
        radius: card.radius
        color: root.shadowColor
        spread: root.shadowRadius
    }
    Rectangle {
        id: card
        anchors.fill: parent
    }
}
