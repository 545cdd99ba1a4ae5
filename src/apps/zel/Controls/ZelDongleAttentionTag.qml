import QtQuick 2.15
import Global 1.0

// The badge on the picture of a dongle whose wireless device is not linked:
// the dongle's icon on a desaturated disc, under a warning triangle. Hovering
// it tells why.
Item {
    id: root

    property url dongleImageSource

    implicitWidth: 90
    implicitHeight: 90

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: ZelColor.mainSelectedDesaturated
    }
    Image {
        anchors.centerIn: parent
        width: 140
        height: 140
        sourceSize: Qt.size(140, 140)
        fillMode: Image.PreserveAspectFit
        source: root.dongleImageSource
    }
    Image {
        anchors.centerIn: parent
        source: "qrc:/attention_triangle.svg"
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
    }
    ZelToolTip {
        objectName: "dongleTooltip"
        text: qsTr("Disconnected")
        timeout: 0
        visible: hover.containsMouse
    }
}
