import QtQuick 2.15
import QtGraphicalEffects 1.15

// A picture painted in one colour: the pictures are drawn in a single colour
// and take the palette's colour for the state of their control.
Item {
    id: root

    property alias source: image.source
    property alias sourceSize: image.sourceSize
    property alias status: image.status
    property color color: "white"

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        smooth: true
        visible: false
    }
    ColorOverlay {
        anchors.fill: image
        source: image
        color: root.color
        visible: image.status === Image.Ready
    }
}
