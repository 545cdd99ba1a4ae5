import QtQuick 2.15

// Writes the latest value of a setting to a feature once changes pause for
// 500 ms, so that typing and stepping write once. A value goes to the feature
// it was made for: handed another target, the setting writes what waits to the
// one before at once, never to the new one.
QtObject {
    id: setting

    property QtObject target: null
    property string name
    property var pending
    property QtObject pendingTarget: null

    onTargetChanged: {
        if (timer.running) {
            timer.stop()
            flush()
        }
    }

    readonly property Timer timer: Timer {
        interval: 500
        onTriggered: setting.flush()
    }

    function write(value) {
        pending = value
        pendingTarget = target
        timer.restart()
    }

    function flush() {
        const to = pendingTarget
        pendingTarget = null
        if (to !== null && to[name] !== pending)
            to[name] = pending
    }
}
