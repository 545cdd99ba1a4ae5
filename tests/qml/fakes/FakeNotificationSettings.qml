import QtQuick 2.15

// Stands in for NotificationSettings' put-off software and firmware versions.
QtObject {
    property var disabledVersions: []
    // "<model>/<version>" of each put-off firmware version.
    property var disabledFwVersions: []

    function isSwVersionDisabled(version) { return disabledVersions.indexOf(version) >= 0 }
    function saveDisabledSwVersion(version) { disabledVersions = disabledVersions.concat([version]) }
    function isFwVersionDisabled(model, version) { return disabledFwVersions.indexOf(model + "/" + version) >= 0 }
    function saveDisabledFwVersion(model, version) { disabledFwVersions = disabledFwVersions.concat([model + "/" + version]) }
}
