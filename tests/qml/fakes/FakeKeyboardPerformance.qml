import QtQuick 2.15
import CppTypes 1.0

// A keyboard-performance feature with the interface's properties and methods,
// for screens shown without a device: by default a wireless keyboard with its
// dongle rates and five locks, switched on with Alt + F4 chosen.
QtObject {
    id: fake

    property var pollingRatesWired: [125, 250, 500, 1000, 2000, 4000, 8000]
    property var pollingRatesDongle: [125, 250, 500, 1000, 2000, 4000]
    property int pollingRateWiredIndex: 6
    property int pollingRateDongleIndex: 5
    property var availableLocks: [KeyboardPerformanceParameters.Win, KeyboardPerformanceParameters.AltF4,
                                  KeyboardPerformanceParameters.AltTab, KeyboardPerformanceParameters.AltEsc,
                                  KeyboardPerformanceParameters.CtrlEsc]
    property int selectedLocks: KeyboardPerformanceParameters.Win | KeyboardPerformanceParameters.AltF4
    readonly property bool locksEnabled: (selectedLocks & KeyboardPerformanceParameters.Win) !== 0
    property bool initInProgress: false

    function isLocked(lock) { return (selectedLocks & lock) !== 0 }
    function isLockEnabled(lock) { return lock !== KeyboardPerformanceParameters.Win }
    function setLocked(lock, locked) { selectedLocks = locked ? selectedLocks | lock : selectedLocks & ~lock }
}
