import QtQuick 2.15

// Stands in for the interface translator's language switch.
QtObject {
    signal languageChanged()
}
