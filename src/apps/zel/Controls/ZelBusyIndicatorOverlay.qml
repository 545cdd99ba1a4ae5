import QtQuick 2.15
import QtQuick.Templates 2.15 as T

// Blocks input as soon as it opens; dims the window and shows the indicator
// only once the operation takes longer than `visibleDelay`, so quick ones do
// not flicker. Never closes by itself.
T.Popup {
    id: control

    property int indicatorSize: 50
    property int visibleDelay: 250
    readonly property bool shown: delay.elapsed

    parent: T.Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    implicitWidth: indicatorSize
    implicitHeight: indicatorSize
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

    contentItem: ZelBusyIndicator {
        visible: control.shown
    }

    background: null

    T.Overlay.modal: Rectangle {
        color: control.shown ? "#80000000" : "transparent"
    }
}
