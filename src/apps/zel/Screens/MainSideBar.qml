import QtQuick 2.15
import Global 1.0
import Controls 1.0

// The column of screen tabs. Each shown tab, each gap between tabs and the
// space above and below is one unit high; where a title takes a second line,
// every tab is that much taller and the gaps share what is left.
Rectangle {
    id: root

    property var availableScreens: []
    property int currentScreen: -1
    readonly property real unit: height / (2 * availableScreens.length + 1)
    readonly property real tabHeight: {
        let extra = 0
        for (let i = 0; i < tabsRepeater.count; ++i) {
            const tab = tabsRepeater.itemAt(i)
            if (tab)
                extra = Math.max(extra, tab.extraLinesHeight)
        }
        return unit + extra
    }
    readonly property real gap: Math.max(0, (height - tabsRepeater.count * tabHeight) / (tabsRepeater.count + 1))

    signal screenClicked(int screen)

    // {screen, icon, text} per tab, in the sidebar's order.
    property var tabs: []
    readonly property var shownTabs: tabs.filter(tab => availableScreens.indexOf(tab.screen) >= 0)

    color: ZelColor.sideMenu1

    Column {
        y: root.gap
        width: parent.width
        spacing: root.gap

        Repeater {
            id: tabsRepeater
            model: root.shownTabs

            ZelTabButton {
                required property var modelData

                objectName: "tab_" + modelData.icon
                width: root.width
                height: root.tabHeight
                iconName: modelData.icon
                text: modelData.text
                selected: modelData.screen === root.currentScreen
                enabled: !ZelGlobals.macroRecordingOrEditing
                onClicked: root.screenClicked(modelData.screen)
            }
        }
    }
}
