import QtQuick 2.15

// Writes a value to a property of a target object, queued. While `delayed`,
// the first change starts a timer and the latest value is written when it
// fires; further changes meanwhile do not restart it, so a drag writes at most
// once per interval. With `restartOnWrite` every change starts the wait again,
// so typing and stepping write once, when they pause. A value goes to the
// target it was made for: handed another target, what waits is written to the
// one before at once.
QtObject {
    id: root

    property QtObject target: null
    property string property
    property bool delayed: false
    property bool restartOnWrite: false
    property int interval: 700

    property var pending
    property bool hasPending: false
    property QtObject pendingTarget: null

    onTargetChanged: {
        if (hasPending) {
            timer.stop()
            flush()
        }
    }

    function write(value) {
        pending = value
        pendingTarget = target
        hasPending = true
        if (delayed) {
            if (restartOnWrite)
                timer.restart()
            else if (!timer.running)
                timer.start()
        } else {
            Qt.callLater(flush)
        }
    }

    function flush() {
        if (!hasPending)
            return
        hasPending = false
        const to = pendingTarget
        pendingTarget = null
        if (to && to[property] !== pending)
            to[property] = pending
    }

    property Timer timer: Timer {
        interval: root.interval
        onTriggered: root.flush()
    }
}
