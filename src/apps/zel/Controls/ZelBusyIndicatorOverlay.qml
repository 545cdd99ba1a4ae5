import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// Blocks input as soon as it opens; dims the window and shows the indicator
// only once the operation takes longer than `visibleDelay`, so quick ones do
// not flicker. Never closes by itself. A `text` says under the indicator
// what the window waits for.
T.Popup {
    id: control

    property int indicatorSize: 50
    property string text: ""
    property int visibleDelay: 250
    readonly property bool shown: delay.elapsed

    parent: T.Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    implicitWidth: Math.max(indicatorSize, label.visible ? label.implicitWidth : 0)
    implicitHeight: indicatorSize + (label.visible ? label.implicitHeight + 10 : 0)
    modal: true
    dim: true
    closePolicy: T.Popup.NoAutoClose
    padding: 0

    onOpened: delay.start()
    onClosed: {
        delay.stop()
        delay.elapsed = false
    }

    Timer {
        id: delay

        property bool elapsed: false

        interval: control.visibleDelay
        onTriggered: elapsed = true
    }

    contentItem: Item {
        ZelBusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: control.indicatorSize
            height: control.indicatorSize
            visible: control.shown
        }
        // On the dimmed window: light letters on its shade, in either theme.
        Text {
            id: label
            objectName: "busyText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: control.indicatorSize + 10
            visible: control.shown && text !== ""
            text: control.text
            font: ZelFont.mediumRegular
            color: "#ffffff"
        }
    }

    background: null

    T.Overlay.modal: Rectangle {
        color: control.shown ? "#80000000" : "transparent"
    }
}
