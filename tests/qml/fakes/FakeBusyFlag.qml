import QtQuick 2.15

// Stands in for PairingModule and UpdateModule where only their flags count.
QtObject {
    property bool pairInProgress: false
    property bool updateAvailable: false
    property string newSwVersion: ""
}
