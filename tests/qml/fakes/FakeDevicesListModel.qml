import QtQuick 2.15

// Stands in for DevicesListModel: rows with a model name, the virtual-device
// switch and its calls.
ListModel {
    property bool enableVirtualDevice: false
    property var selectedDevice: null
    property bool enableAutoSelect: true
    property bool fwUpdateInProgress: false
    property bool deviceAccessDenied: false
    property string udevRulesFile: ""
    property var calls: []

    function injectVirtualDevice(subModel, uid) {
        calls.push("inject " + subModel + " " + uid)
        append({ modelName: subModel, controller: null })
    }
    function removeVirtualDevice(subModel, uid) {
        calls.push("remove " + subModel + " " + uid)
        if (count > 0)
            remove(count - 1)
    }
}
