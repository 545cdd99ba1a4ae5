import QtQuick 2.15

// Stands in for SelectedDeviceFeatures: each feature is an object while the
// selected device has it, else null.
QtObject {
    property bool inoperable: false
    property QtObject lightings: null
    property QtObject actions: null
    property QtObject haptics: null
    property QtObject mousePerformance: null
    property QtObject keyboardPerformance: null
    property QtObject deviceDisplay: null
    property QtObject socd: null
    property QtObject modTap: null
    property QtObject sound: null
    property QtObject hwProfiles: null
    property QtObject deviceInfoText: null
    property QtObject fwUpdate: null
    property QtObject deviceInfo: null
    // The selected controller (isInoperable, fwVersion).
    property QtObject device: null
}
