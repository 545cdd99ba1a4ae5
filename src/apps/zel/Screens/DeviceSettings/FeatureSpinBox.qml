import QtQuick 2.15
import QtQml 2.15
import Controls 1.0
import "../../Widgets/DevicePanel"

// A check box and a value bound both ways to a switch and a value of a
// feature: the switch is written at once, the value once changes pause.
// Only the user's changes are written: a box handed another feature (the
// dialog shows another device) shows that feature's values and writes none.
ZelCheckableSpinBox {
    id: box

    property QtObject feature: null
    property string switchName
    property string valueName
    readonly property bool bound: feature !== null

    readonly property ThrottledWrite valueWrite: ThrottledWrite {
        target: box.feature
        property: box.valueName
        delayed: true
        restartOnWrite: true
        interval: 500
    }

    Binding on checked {
        when: box.bound
        value: box.feature ? box.feature[box.switchName] : false
        restoreMode: Binding.RestoreNone
    }
    Binding on value {
        when: box.bound
        value: box.feature ? box.feature[box.valueName] : box.from
        restoreMode: Binding.RestoreNone
    }

    onToggled: {
        if (bound && feature[switchName] !== checked)
            feature[switchName] = checked
    }
    onValueModified: {
        // A 0 met while typing is no delay.
        if (bound && !(checked && value === 0))
            valueWrite.write(value)
    }
}
