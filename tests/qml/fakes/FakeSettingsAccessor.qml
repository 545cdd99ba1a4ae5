import QtQuick 2.15

// Stands in for SettingsAccessor: only the theme choice.
QtObject {
    property var currentTheme
}
