import QtQuick 2.15

// Stands in for ThemeSetting. Like the real one it is asked, not watched:
// the desktop's answer sits in a plain object, whose changes notify nobody.
QtObject {
    readonly property var desktop: ({ theme: 0, reads: 0 })

    function getSystemTheme() {
        desktop.reads += 1
        return desktop.theme
    }
}
