import QtQuick 2.15
import Global 1.0

// A red dot on the top right corner of its parent; hidden until shown.
Rectangle {
    property int size: 6

    anchors.top: parent ? parent.top : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.topMargin: -8
    anchors.rightMargin: -8
    width: size
    height: size
    radius: size / 2
    color: ZelColor.mainSelected
    visible: false
}
