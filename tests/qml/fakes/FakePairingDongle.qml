import QtQuick 2.15

// Stands in for a dongle's pairing feature ("IPairing_Dongle") in the pairing
// screens' tests and scenes.
QtObject {
    property bool isPairingVisible: true
    property bool isConnected: false
    property bool isReadyToPair: false
}
