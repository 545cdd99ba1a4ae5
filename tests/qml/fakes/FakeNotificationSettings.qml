import QtQuick 2.15

// Stands in for NotificationSettings' put-off software versions.
QtObject {
    property var disabledVersions: []

    function isSwVersionDisabled(version) { return disabledVersions.indexOf(version) >= 0 }
    function saveDisabledSwVersion(version) { disabledVersions = disabledVersions.concat([version]) }
}
