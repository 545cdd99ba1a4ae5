import QtQuick 2.15

// Stands in for the root context's "PairingModule": the state the pairing
// screens read, set by the test, and a count of the pairings asked for.
QtObject {
    property bool oneDeviceToPair: false
    property bool pairInProgress: false
    property var selectedDevice: null
    property int pairCalls: 0

    signal pairFailed()
    signal pairSuccess()

    function pair() {
        pairCalls += 1
        pairInProgress = true
    }
}
