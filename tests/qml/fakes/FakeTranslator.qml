import QtQuick 2.15

// Stands in for the interface translator: its language switch.
QtObject {
    property int language: 0
    // Languages whose file is missing still count (as the real one says).
    property var unavailable: []

    function languageAvailable(value) {
        return value >= 0 && value <= 6 && unavailable.indexOf(value) < 0
    }
}
