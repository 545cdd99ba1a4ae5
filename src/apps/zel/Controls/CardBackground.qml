import QtQuick 2.15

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

    CardShadow {
        anchors.fill: card
        source: card
        shown: root.shadowVisible
        radius: root.shadowRadius
        color: root.shadowColor
    }
    Rectangle {
        id: card
        anchors.fill: parent
    }
}
