import QtQuick 2.15

// A label that opens its url (by default its own text) in the browser.
ZelLabel {
    id: root

    property string url: text

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: Qt.openUrlExternally(root.url)
    }
}
