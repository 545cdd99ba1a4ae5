import QtQuick 2.15

// Stands in for UpdateModule in the update screens: its properties and
// signals, and a record of the calls the screens make.
QtObject {
    property bool swUpdateIsDisabled: false
    property bool updatesCheckInProgress: false
    property bool updateAvailable: false
    property bool updateInProgress: false
    property int updateDownloadProgress: 0
    property string description: ""
    property string newSwVersion: ""
    property bool updatesChecked: true
    property string failureReason: ""
    property var calls: []

    signal showErrorDialog()
    signal showFwErrorDialog()
    signal showSwUpdateDialog(bool isManual)
    signal showUpToDateDialog()
    signal showCheckRunningDialog()

    function checkUpdates(isManual) { calls = calls.concat(["checkUpdates(" + isManual + ")"]) }
    // Like the module: cancelling aborts the download, which reports a failure.
    function rejectUpdate() {
        calls = calls.concat(["rejectUpdate"])
        if (updateInProgress) {
            showErrorDialog()
            updateInProgress = false
        }
    }
    function startUpdate() {
        calls = calls.concat(["startUpdate"])
        updateInProgress = true
    }
}
