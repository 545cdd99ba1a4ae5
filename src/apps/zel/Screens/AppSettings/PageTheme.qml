import QtQuick 2.15
import Global 1.0

// The theme choice: follow the system, light or dark.
Item {
    id: root

    property QtObject settingsAccessor: null
    readonly property string current: settingsAccessor && settingsAccessor.currentTheme
                                      ? String(settingsAccessor.currentTheme) : ThemeNames.defaultTheme

    readonly property var themes: [
        { name: ThemeNames.system, title: qsTr("System"), picture: "qrc:/images/theme_system.svg" },
        { name: ThemeNames.light, title: qsTr("Light"), picture: "qrc:/images/theme_light.svg" },
        { name: ThemeNames.dark, title: qsTr("Dark"), picture: "qrc:/images/theme_dark.svg" }
    ]

    Column {
        anchors.centerIn: parent
        spacing: 20

        Repeater {
            model: root.themes

            SettingsThemeButton {
                objectName: "theme_" + modelData.name
                text: modelData.title
                picture: modelData.picture
                selected: root.current === modelData.name
                onClicked: {
                    if (root.settingsAccessor)
                        root.settingsAccessor.currentTheme = modelData.name
                }
            }
        }
    }
}
