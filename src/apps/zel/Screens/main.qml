import QtQuick 2.15
import QtQuick.Window 2.15

// Stands in for the main window until the interface lands.
Window {
    width: 1360
    height: 840
    visible: true
    title: "Zelmar"
    color: "#1f2126"

    Text {
        anchors.centerIn: parent
        text: "Zelmar"
        color: "#e8e8ea"
        font.pixelSize: 32
    }
}
