import QtQuick 2.15
import QtTest 1.15
import Widgets 1.0
import CppTypes 1.0
import ZelTestFakes 1.0

// The keyboard Performance and Mod Tap screens over the real chip-vendor
// features and their emulated keyboard: a click reaches the keyboard's mode
// table, and what the keyboard changes on its own reaches the screen.
Item {
    id: scene
    width: 600
    height: 800

    readonly property var rates: [125, 250, 500, 1000, 2000, 4000, 8000]
    readonly property var locks: ["Win", "AltF4", "AltTab", "AltEsc", "CtrlEsc"]

    Component {
        id: performanceComponent
        KeyboardPerformancePanel {
            width: 500
        }
    }

    Component {
        id: modTapComponent
        ModTapPanel {
            width: 500
        }
    }

    FakeDeviceInfo {
        id: demoInfo
        modelPicture: Qt.resolvedUrl("../fakes/demo/picture.svg")
    }

    // The device panel with hardware profiles and lighting stand-ins.
    Component {
        id: devicePanelComponent
        DevicePanel {
            width: 900
            height: 860
            deviceInfo: demoInfo
            hwProfiles: QtObject {
                property int profilesCount: 3
                property int currentIndex: 0
                property bool indexUpdateInProgress: false
            }
            lightings: QtObject {
                property color color: "#00ff00"
                property var customColors: []
                property int brightness: 50
                property int minBrightness: 0
                property int maxBrightness: 100
                property bool isSmoothChanging: false
                property bool hasLightingsEnabled: true
                property bool lightingsEnabled: true
                property bool writeInProgress: false
            }
        }
    }

    // Until the key-actions screen provides it: the keys that carry an action.
    QtObject {
        id: standInActions
        property var lockedKeys: [DeviceKeys.Key_Fn, DeviceKeys.Key_A]
    }

    TestCase {
        name: "KeyboardPanels"
        when: windowShown

        property var panel: null

        function open(component, feature) {
            verify(feature, "the feature initialises against the emulated keyboard")
            panel = createTemporaryObject(component, scene, { feature: feature })
            verify(panel)
            waitForRendering(panel)
        }

        function cleanup() {
            if (panel)
                panel.destroy()
            panel = null
            wait(0)
            KeyboardRig.reset()
        }

        function test_sectionsFollowTheConfiguration_data() {
            return [
                { tag: "wired only, no locks", dongle: [], locks: undefined, dongleShown: false, locksShown: false },
                { tag: "dongle and locks", dongle: rates.slice(0, 6), locks: locks, dongleShown: true, locksShown: true },
                { tag: "empty lock list", dongle: [], locks: [], dongleShown: false, locksShown: false }
            ]
        }

        function test_sectionsFollowTheConfiguration(data) {
            const config = { pollingRatesWired: rates, pollingRatesDongle: data.dongle }
            if (data.locks !== undefined)
                config.availableLocks = data.locks
            open(performanceComponent, KeyboardRig.createPerformance(config))
            compare(findChild(panel, "dongleRateSection").visible, data.dongleShown)
            compare(findChild(panel, "wiredRateSection").visible, true)
            compare(findChild(panel, "lockSection").visible, data.locksShown)
            verify(findChild(panel, "wiredRate6").highlighted, "8000 Hz by default")
        }

        // On the control panel's page (261 wide), a row of four rates stays
        // within it.
        function test_rateRowWithinThePage() {
            open(performanceComponent, KeyboardRig.createPerformance({ pollingRatesWired: rates }))
            panel.width = 261
            const fourth = findChild(panel, "wiredRate3")
            tryVerify(() => fourth.mapToItem(panel, fourth.width, 0).x <= panel.width, 5000,
                      "ends at " + fourth.mapToItem(panel, fourth.width, 0).x)
            verify(!fourth.contentItem.truncated)
        }

        function test_ratesAndLocksReachTheKeyboard() {
            const feature = KeyboardRig.createPerformance({ pollingRatesWired: rates,
                                                            pollingRatesDongle: rates.slice(0, 6),
                                                            availableLocks: locks })
            open(performanceComponent, feature)
            mouseClick(findChild(panel, "wiredRate2"))
            tryCompare(feature, "pollingRateWiredIndex", 2)
            tryVerify(() => KeyboardRig.modeByte("performance", 53) === 2)
            mouseClick(findChild(panel, "dongleRate0"))
            tryVerify(() => KeyboardRig.modeByte("performance", 54) === 0)

            // The check boxes wait for the switch; Win never takes a click of its own.
            const altF4 = findChild(panel, "lock_" + KeyboardPerformanceParameters.AltF4)
            const win = findChild(panel, "lock_" + KeyboardPerformanceParameters.Win)
            verify(altF4 && win)
            compare(altF4.text, "Alt + F4")
            verify(!altF4.enabled)
            mouseClick(findChild(panel, "lockSwitch"))
            tryCompare(feature, "locksEnabled", true)
            verify(altF4.enabled)
            verify(!win.enabled)
            tryCompare(win, "checked", true)
            mouseClick(altF4)
            tryCompare(feature, "selectedLocks", KeyboardPerformanceParameters.Win | KeyboardPerformanceParameters.AltF4)
            tryVerify(() => KeyboardRig.modeByte("performance", 22) === 0x05)

            // The keyboard switches the locks off: the screen follows.
            KeyboardRig.changeOnKeyboard("performance", 22, 0)
            tryCompare(findChild(panel, "lockSwitch"), "checked", false)
            tryCompare(win, "checked", false)
            compare(altF4.checked, true)
            verify(!altF4.enabled)
        }

        function test_modTapModes() {
            const feature = KeyboardRig.createModTap({ conflictKeys: ["Key_Fn", "Key_RightShift", "Key_Menu",
                                                                      "Key_RightCtrl"] })
            open(modTapComponent, feature)
            const standard = findChild(panel, "modTap_" + ModTapMode.Standard)
            const arrows = findChild(panel, "modTap_" + ModTapMode.Arrows)
            verify(standard.checked)
            verify(standard.description.indexOf(", ") > 0, standard.description)
            mouseClick(arrows)
            tryCompare(feature, "mode", ModTapMode.Arrows)
            tryVerify(() => KeyboardRig.modeByte("modTap", 63) === 1)
            verify(arrows.checked && !standard.checked)

            KeyboardRig.changeOnKeyboard("modTap", 63, 2)
            tryVerify(() => findChild(panel, "modTap_" + ModTapMode.ModTap).checked)
            verify(!arrows.checked)
        }

        function test_devicePanelLayerRow() {
            const feature = KeyboardRig.createOsSwitcher()
            verify(feature)
            panel = createTemporaryObject(devicePanelComponent, scene, { osSwitcher: feature })
            const row = findChild(panel, "osLayerRow")
            verify(row.visible)
            verify(findChild(panel, "winMode").checked)
            mouseClick(findChild(panel, "macMode"))
            tryCompare(feature, "isMacLayerEnabled", true)
            tryVerify(() => KeyboardRig.modeByte("osSwitcher", 59) === 1)
            verify(findChild(panel, "macMode").checked && !findChild(panel, "winMode").checked)

            KeyboardRig.changeOnKeyboard("osSwitcher", 59, 0)
            tryCompare(findChild(panel, "winMode"), "checked", true)
            verify(!findChild(panel, "macMode").checked)
        }

        function test_devicePanelModTapBanner() {
            const feature = KeyboardRig.createModTap({ conflictKeys: ["Key_Fn", "Key_RightShift", "Key_Menu",
                                                                      "Key_RightCtrl"] })
            verify(feature)
            panel = createTemporaryObject(devicePanelComponent, scene,
                                          { modTap: feature, actionsModel: standInActions,
                                            mode: DevicePanel.Mode.ModTap })
            const banner = findChild(panel, "warningBanner")
            verify(banner.visible)
            compare(banner.title, "Warning")
            verify(banner.description.indexOf("will work only in \"Standard\" Mod Tap mode.") > 0, banner.description)

            // No conflict key with an action: no banner.
            standInActions.lockedKeys = [DeviceKeys.Key_A]
            verify(!banner.visible)
            standInActions.lockedKeys = [DeviceKeys.Key_Fn, DeviceKeys.Key_A]
        }
    }
}
