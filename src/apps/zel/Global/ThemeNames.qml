pragma Singleton
import QtQuick 2.15

// The names under which the theme choice is stored.
QtObject {
    readonly property string system: "system"
    readonly property string light: "light"
    readonly property string dark: "dark"
    readonly property string defaultTheme: system
}
