import QtQuick 2.15

// A haptics feature with the interface's properties, for screens shown without
// a device: the M5's limits, the first preset selected.
QtObject {
    property int selectedPreset: 0
    readonly property var properties: ({
        presetsCount: 4, tickForceMin: 0, tickForceMax: 100, tickLengthMin: 1, tickLengthMax: 50,
        tickDistanceMin: 1, tickDistanceMax: 36, speedCompensationMin: -10, speedCompensationMax: 10,
        freeWheelingThresholdMin: 1, freeWheelingThresholdMax: 10
    })
}
