import QtQuick 2.15
import Global 1.0
import Controls 1.0

// The column of screen tabs. Each shown tab, each gap between tabs and the
// space above and below is one unit high.
Rectangle {
    id: root

    property var availableScreens: []
    property int currentScreen: -1
    readonly property real unit: height / (2 * availableScreens.length + 1)

    signal screenClicked(int screen)

    // {screen, icon, text} per tab, in the sidebar's order.
    property var tabs: []
    readonly property var shownTabs: tabs.filter(tab => availableScreens.indexOf(tab.screen) >= 0)

    color: ZelColor.sideMenu1

    Column {
        y: root.unit
        width: parent.width
        spacing: root.unit

        Repeater {
            model: root.shownTabs

            ZelTabButton {
                required property var modelData

                objectName: "tab_" + modelData.icon
                width: root.width
                height: root.unit
                iconName: modelData.icon
                text: modelData.text
                selected: modelData.screen === root.currentScreen
                enabled: !ZelGlobals.macroRecordingOrEditing
                onClicked: root.screenClicked(modelData.screen)
            }
        }
    }
}
