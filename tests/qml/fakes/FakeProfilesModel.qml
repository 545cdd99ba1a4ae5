import QtQuick 2.15

// Stands in for ProfilesController's switching lock.
QtObject {
    property bool switchingEnabled: true
}
