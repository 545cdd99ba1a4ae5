import QtQuick 2.15

// Writes the latest value of a setting to a feature once changes pause for
// 500 ms, so that typing and stepping write once.
QtObject {
    id: setting

    property QtObject target: null
    property string name
    property var pending

    readonly property Timer timer: Timer {
        interval: 500
        onTriggered: setting.flush()
    }

    function write(value) {
        pending = value
        timer.restart()
    }

    function flush() {
        if (target !== null && target[name] !== pending)
            target[name] = pending
    }
}
