import QtQuick 2.15
import QtTest 1.15
import Global 1.0
import "qrc:/Screens"
import "../fakes"

// Which screens the selected device offers, which one is current, and how
// the sidebar divides its height.
Item {
    id: scene

    width: 1360
    height: 840

    FakeDeviceFeatures { id: fakeFeatures }
    QtObject { id: feature }
    // The screens that exist are shown with a feature of their own kind.
    FakeMousePerformance { id: mouseFeature }
    FakeKeyboardPerformance { id: keyboardFeature }
    FakeModTap { id: modTapFeature }
    readonly property var ownKinds: ({ mousePerformance: mouseFeature, keyboardPerformance: keyboardFeature,
                                       modTap: modTapFeature, sound: soundFeature,
                                       lightings: lightingsFeature, haptics: hapticsFeature })
    FakeKeyboardSound { id: soundFeature }
    FakeLightings { id: lightingsFeature }
    FakeHaptics { id: hapticsFeature }
    QtObject { id: infoText; property string panelText: "" }
    QtObject { id: fwUpdate; property bool updateAvailable: false }

    readonly property var featureKeys: ["lightings", "actions", "haptics", "mousePerformance", "keyboardPerformance",
                                        "deviceDisplay", "socd", "modTap", "sound"]

    Component {
        id: contentComponent
        MainContent {
            anchors.fill: parent
            features: fakeFeatures
        }
    }

    TestCase {
        name: "MainContent"
        when: windowShown

        function init() {
            for (const key of scene.featureKeys)
                fakeFeatures[key] = null
            fakeFeatures.inoperable = false
            fakeFeatures.deviceInfoText = null
            fakeFeatures.fwUpdate = null
            infoText.panelText = ""
            fwUpdate.updateAvailable = false
            ZelGlobals.macroRecordingOrEditing = false
        }

        function createContent() {
            const content = createTemporaryObject(contentComponent, scene)
            verify(content)
            return content
        }

        function shownTabs(content) {
            const tabs = []
            const bar = content.sideBar
            waitForRendering(bar)
            for (const key of ["lighting", "keys", "socd", "haptics", "pointer", "performance", "screen", "modtap", "sound"]) {
                const tab = findChild(bar, "tab_" + key)
                if (tab && tab.visible)
                    tabs.push({ key: key, y: tab.mapToItem(bar, 0, 0).y, height: tab.height, selected: tab.selected })
            }
            return tabs.sort((a, b) => a.y - b.y)
        }

        function test_allFeaturesInTheirOrder() {
            for (const key of scene.featureKeys)
                fakeFeatures[key] = scene.ownKinds[key] || feature
            const content = createContent()
            compare(content.availableScreens, [MainContent.Screen.Lightings, MainContent.Screen.Actions,
                                               MainContent.Screen.Haptics, MainContent.Screen.MousePerformance,
                                               MainContent.Screen.KeyboardPerformance, MainContent.Screen.DeviceDisplay,
                                               MainContent.Screen.SOCD, MainContent.Screen.ModTap,
                                               MainContent.Screen.Sound])
            tryCompare(content, "currentScreen", MainContent.Screen.Lightings)
            // The sidebar has an order of its own.
            compare(shownTabs(content).map(t => t.key),
                    ["lighting", "keys", "socd", "haptics", "pointer", "performance", "screen", "modtap", "sound"])
        }

        function test_noDeviceNoScreen() {
            const content = createContent()
            compare(content.availableScreens, [])
            wait(0)
            compare(content.currentScreen, MainContent.Screen.None)
            compare(shownTabs(content), [])
        }

        // Features arrive one by one, in whatever order: until the user picks
        // a screen, the current one is the first of the sidebar that the
        // device offers.
        function test_featuresArriveLater() {
            const content = createContent()
            fakeFeatures.keyboardPerformance = keyboardFeature
            tryCompare(content, "currentScreen", MainContent.Screen.KeyboardPerformance)
            fakeFeatures.socd = feature
            tryCompare(content, "currentScreen", MainContent.Screen.SOCD)
            fakeFeatures.lightings = lightingsFeature
            tryCompare(content, "currentScreen", MainContent.Screen.Lightings)
            compare(content.availableScreens, [MainContent.Screen.Lightings, MainContent.Screen.KeyboardPerformance,
                                               MainContent.Screen.SOCD])
            fakeFeatures.socd = null
            wait(0)
            compare(content.currentScreen, MainContent.Screen.Lightings)
            fakeFeatures.lightings = null
            tryCompare(content, "currentScreen", MainContent.Screen.KeyboardPerformance)
            fakeFeatures.keyboardPerformance = null
            tryCompare(content, "currentScreen", MainContent.Screen.None)
        }

        function test_userChoiceStaysWhileAvailable() {
            fakeFeatures.lightings = lightingsFeature
            fakeFeatures.actions = feature
            fakeFeatures.haptics = hapticsFeature
            const content = createContent()
            tryCompare(content, "currentScreen", MainContent.Screen.Lightings)
            mouseClick(findChild(content.sideBar, "tab_haptics"))
            compare(content.currentScreen, MainContent.Screen.Haptics)
            compare(content.sideBar.currentScreen, MainContent.Screen.Haptics)
            compare(findChild(content.sideBar, "tab_haptics").selected, true)
            compare(findChild(content.controlPanel, "panel_Haptics").visible, true)
            compare(findChild(content.controlPanel, "panel_Lightings").visible, false)
            fakeFeatures.actions = null
            wait(0)
            compare(content.currentScreen, MainContent.Screen.Haptics)
            // A screen that comes later, even one above in the sidebar, leaves the choice alone.
            fakeFeatures.socd = feature
            wait(0)
            compare(content.currentScreen, MainContent.Screen.Haptics)
            // Gone, the choice gives way to the first screen again, and follows the sidebar from then on.
            fakeFeatures.haptics = null
            tryCompare(content, "currentScreen", MainContent.Screen.Lightings)
            fakeFeatures.lightings = null
            tryCompare(content, "currentScreen", MainContent.Screen.SOCD)
            fakeFeatures.lightings = lightingsFeature
            tryCompare(content, "currentScreen", MainContent.Screen.Lightings)
        }

        function test_tabsLockedDuringMacroEditing() {
            fakeFeatures.lightings = lightingsFeature
            fakeFeatures.actions = feature
            const content = createContent()
            tryCompare(content, "currentScreen", MainContent.Screen.Lightings)
            ZelGlobals.macroRecordingOrEditing = true
            mouseClick(findChild(content.sideBar, "tab_keys"))
            compare(content.currentScreen, MainContent.Screen.Lightings)
        }

        function test_sideBarUnits_data() {
            return [
                { tag: "one screen", keys: ["lightings"] },
                { tag: "three screens", keys: ["lightings", "actions", "sound"] },
                { tag: "nine screens", keys: scene.featureKeys },
            ]
        }

        // Each tab, each gap and the space above and below is one unit:
        // height / (2 n + 1).
        function test_sideBarUnits(data) {
            for (const key of data.keys)
                fakeFeatures[key] = scene.ownKinds[key] || feature
            const content = createContent()
            const bar = content.sideBar
            const n = data.keys.length
            const unit = bar.height / (2 * n + 1)
            compare(bar.unit, unit)
            const tabs = shownTabs(content)
            compare(tabs.length, n)
            for (let i = 0; i < n; ++i) {
                fuzzyCompare(tabs[i].y, unit * (2 * i + 1), 0.001)
                fuzzyCompare(tabs[i].height, unit, 0.001)
            }
        }

        function test_threeScreensGiveSevenUnits() {
            fakeFeatures.lightings = lightingsFeature
            fakeFeatures.actions = feature
            fakeFeatures.sound = soundFeature
            const content = createContent()
            fuzzyCompare(content.sideBar.unit * 7, content.sideBar.height, 0.001)
        }

        function test_inoperableDeviceHasNoScreenButAText_data() {
            return [
                { tag: "unsupported firmware", panelText: "", fw: false,
                  text: "The firmware version of your device is not supported." },
                { tag: "with an update", panelText: "", fw: true,
                  text: "The firmware version of your device is not supported.\nYou can update it via the Device Settings." },
                { tag: "device text", panelText: "Reconnect the dongle", fw: true, text: "Reconnect the dongle" },
            ]
        }

        function test_inoperableDeviceHasNoScreenButAText(data) {
            fakeFeatures.lightings = lightingsFeature
            fakeFeatures.actions = feature
            const content = createContent()
            tryCompare(content, "currentScreen", MainContent.Screen.Lightings)
            infoText.panelText = data.panelText
            fakeFeatures.deviceInfoText = infoText
            fwUpdate.updateAvailable = data.fw
            fakeFeatures.fwUpdate = fwUpdate
            fakeFeatures.inoperable = true
            compare(content.availableScreens, [])
            tryCompare(content, "currentScreen", MainContent.Screen.None)
            const label = findChild(content.controlPanel, "panelText")
            compare(label.visible, true)
            compare(label.text, data.text)
        }

        // An operable device without screens shows its panel text only when it
        // has one.
        function test_panelTextOfAnOperableDevice() {
            const content = createContent()
            const label = findChild(content.controlPanel, "panelText")
            compare(label.visible, false)
            infoText.panelText = "Connect the dongle"
            fakeFeatures.deviceInfoText = infoText
            compare(label.visible, true)
            compare(label.text, "Connect the dongle")
        }
    }
}
