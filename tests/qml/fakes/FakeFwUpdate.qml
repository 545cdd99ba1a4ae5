import QtQuick 2.15

// Stands in for a device's IFwUpdate in the firmware screens' tests: the
// properties the screens read, set by the test, and a count of the updates
// started.
QtObject {
    property bool updateAvailable: false
    property int lastVersion: 0
    property bool bootloaderModeNeeded: false
    property bool bootloaderModeActive: false
    property bool inoperableInBootloaderMode: false
    property bool forceUpdateAvailable: false
    property var fwModelsList: []
    property string currentFwModel: ""
    property bool updateInProgress: false
    property bool lastUpdateFailed: false
    property int installProgress: 0
    property int maxInstallProgress: 100
    property int fwSize: 0
    property int updateCalls: 0

    signal updateFailed()

    function updateFirmware() { updateCalls += 1 }
}
