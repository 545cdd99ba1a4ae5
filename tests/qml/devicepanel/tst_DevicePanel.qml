import QtQuick 2.15
import QtTest 1.15
import CppTypes 1.0
import Global 1.0
import Widgets 1.0
import ZelTestFakes 1.0
import "qrc:/Widgets/DevicePanel"

// Test items need a visible parent: the TestCase item itself is hidden.
Item {
    id: scene
    width: 1000
    height: 900

    FakeDeviceInfo {
        id: demoInfo
        modelPicture: Qt.resolvedUrl("../fakes/demo/picture.svg")
    }

    Component {
        id: panelComponent
        DevicePanel {
            width: 900
            height: 860
            deviceInfo: demoInfo
            lightings: null
            hwProfiles: null
        }
    }
    Component {
        id: lightingsComponent
        QtObject {
            property color color: "#00ff00"
            property bool hasColors: true
            property var customColors: []
            property int brightness: 50
            property int minBrightness: 0
            property int maxBrightness: 100
            property bool isSmoothChanging: false
            property bool hasLightingsEnabled: true
            property bool lightingsEnabled: true
            property bool writeInProgress: false
            property int colorWrites: 0
            onCustomColorsChanged: ++colorWrites
        }
    }
    Component {
        id: hwProfilesComponent
        QtObject {
            property int profilesCount: 3
            property int currentIndex: 0
            property bool indexUpdateInProgress: false
        }
    }
    Component {
        id: batteryComponent
        QtObject {
            property int batteryLevel: 50
            property bool isCharging: false
            property bool batteryLevelIsCritical: false
            property int lowLevel: 20
        }
    }
    Component {
        id: targetComponent
        QtObject {
            property int value: 0
            property int writes: 0
            onValueChanged: ++writes
        }
    }
    Component {
        id: throttleComponent
        ThrottledWrite { property: "value" }
    }
    Component {
        id: delegateComponent
        DevicesListDelegate { itemName: "Demo keyboard"; itemImageSource: Qt.resolvedUrl("../fakes/demo/picture.svg") }
    }
    Component {
        id: troubledControllerComponent
        QtObject {
            property int fwVersion: 0x0100
            property bool isInoperable: false
            property bool takesNoChanges: false
            property bool cannotFollow: false
        }
    }
    Component {
        id: manyDevicesComponent
        ListModel {}
    }

    ListModel {
        id: devices
        ListElement { modelName: "First"; isSelected: true; modelPictureScale: 0 }
        ListElement { modelName: "Second"; isSelected: false; modelPictureScale: 1.0 }
        ListElement { modelName: "Third"; isSelected: false; modelPictureScale: 1.0 }
    }

    TestCase {
        name: "DevicePanel"
        when: windowShown

        function initTestCase() {
            verify(demoInfo.loadLayout(Qt.resolvedUrl("../fakes/demo/layout.json")))
        }

        function init() {
            mouseMove(scene, 1, 1)
        }

        function createPanel(mode, properties) {
            const panel = createTemporaryObject(panelComponent, scene, Object.assign({ "mode": mode }, properties || {}))
            verify(panel)
            const view = panel.keyboardView
            tryVerify(() => !view.idle && !view.busy, 5000)
            return panel
        }

        function keyOf(view, keyId) {
            const found = view.keyItems().find(key => key.keyId === keyId)
            verify(found, "key " + keyId)
            return found
        }

        function clickKey(panel, keyId, modifiers) {
            const view = panel.keyboardView
            const key = keyOf(view, keyId)
            const p = key.mapToItem(view, key.width / 2, key.height / 2)
            mouseMove(view, p.x, p.y)
            const held = modifiers === Qt.ControlModifier ? Qt.Key_Control : Qt.Key_Alt
            if (modifiers)
                keyPress(held)
            mouseClick(view, p.x, p.y, Qt.LeftButton, modifiers || Qt.NoModifier)
            if (modifiers)
                keyRelease(held)
            return key
        }

        function test_customLightingPaintsClickedKeys() {
            const lightings = createTemporaryObject(lightingsComponent, scene)
            const colors = []
            for (let i = 0; i < demoInfo.keysInfo.length; ++i)
                colors.push("#ffffff")
            lightings.customColors = colors
            lightings.colorWrites = 0
            const panel = createPanel(DevicePanel.Mode.CustomLighting, { "lightings": lightings })
            const key = clickKey(panel, DeviceKeys.Key_A)
            compare(lightings.colorWrites, 1)
            verify(Qt.colorEqual(lightings.customColors[key.keyIndex], "#00ff00"))
            // Multi-selection toggles the key.
            compare(panel.keyboardView.selectedKeys, [DeviceKeys.Key_A])
            // Alt paints black and unselects nothing else.
            clickKey(panel, DeviceKeys.Key_A, Qt.AltModifier)
            verify(Qt.colorEqual(lightings.customColors[key.keyIndex], "#000000"))
            compare(panel.keyboardView.selectedKeys, [])
            // The same colour again writes nothing.
            clickKey(panel, DeviceKeys.Key_A, Qt.AltModifier)
            compare(lightings.colorWrites, 2)
            // Ctrl paints black too, where a window manager takes Alt with a click.
            clickKey(panel, DeviceKeys.Key_A)
            verify(Qt.colorEqual(lightings.customColors[key.keyIndex], "#00ff00"))
            clickKey(panel, DeviceKeys.Key_A, Qt.ControlModifier)
            verify(Qt.colorEqual(lightings.customColors[key.keyIndex], "#000000"))
            compare(lightings.colorWrites, 4)
        }

        // Where the effect takes no colour of its own (Custom on the catalogue's
        // keyboards), the keys are painted with the lighting panel's brush; the
        // keys clicked do not stay selected on the next screen.
        function test_customLightingPaintsWithTheBrush() {
            const lightings = createTemporaryObject(lightingsComponent, scene, { "hasColors": false })
            const colors = []
            for (let i = 0; i < demoInfo.keysInfo.length; ++i)
                colors.push("#ffffff")
            lightings.customColors = colors
            ZelGlobals.setCustomLightingBrush(lightings, "#0000ff")
            const panel = createPanel(DevicePanel.Mode.CustomLighting, { "lightings": lightings })
            verify(Qt.colorEqual(panel.keyboardView.lightingColorPreview, "#0000ff"))
            const key = clickKey(panel, DeviceKeys.Key_A)
            verify(Qt.colorEqual(lightings.customColors[key.keyIndex], "#0000ff"))
            compare(panel.keyboardView.selectedKeys, [DeviceKeys.Key_A])
            panel.mode = DevicePanel.Mode.Sound
            tryCompare(panel.keyboardView, "selectedKeys", [])
        }

        function test_rectangleSelectionPaintsOnce() {
            const lightings = createTemporaryObject(lightingsComponent, scene)
            const colors = []
            for (let i = 0; i < demoInfo.keysInfo.length; ++i)
                colors.push("#ffffff")
            lightings.customColors = colors
            lightings.colorWrites = 0
            const panel = createPanel(DevicePanel.Mode.CustomLighting, { "lightings": lightings })
            panel.onKeysSelected(true, [{ "keyId": DeviceKeys.Key_Q, "keyIndex": 1 }, { "keyId": DeviceKeys.Key_W, "keyIndex": 2 }])
            compare(lightings.colorWrites, 1)
            verify(Qt.colorEqual(lightings.customColors[1], "#00ff00"))
            verify(Qt.colorEqual(lightings.customColors[2], "#00ff00"))
            panel.onKeysSelected(false, [{ "keyId": DeviceKeys.Key_Q, "keyIndex": 1 }])
            compare(lightings.colorWrites, 2)
            verify(Qt.colorEqual(lightings.customColors[1], "#000000"))
            // Indexes beyond the colours are skipped.
            panel.onKeysSelected(true, [{ "keyId": DeviceKeys.Key_Q, "keyIndex": 999 }])
            compare(lightings.colorWrites, 2)
        }

        function test_actionsClickBindsTheKey() {
            const panel = createPanel(DevicePanel.Mode.Actions, { "hasSelectedAction": true,
                                                                  "lockedKeys": ["Key_S"] })
            compare(panel.keyboardView.lockedKeys, [DeviceKeys.Key_S])
            clickKey(panel, DeviceKeys.Key_D)
            compare(panel.boundKey, DeviceKeys.Key_D)
            compare(panel.keyboardView.selectedKeys, [DeviceKeys.Key_D])
            clickKey(panel, DeviceKeys.Key_D)
            compare(panel.boundKey, DeviceKeys.Key_Unknown)
            // A locked key is not hovered at all.
            clickKey(panel, DeviceKeys.Key_S)
            compare(panel.boundKey, DeviceKeys.Key_Unknown)
        }

        function test_socdSlots() {
            const panel = createPanel(DevicePanel.Mode.SOCD, {
                "socdSlotActive": true, "socdSelectedSlot": 1,
                "socdFirstBoundKey": DeviceKeys.Key_A, "socdSecondBoundKey": DeviceKeys.Key_D })
            // The other slot's key is locked by the screen: ignored.
            panel.lockedKeys = ["Key_A", "Key_D"]
            panel.onKeyClicked(DeviceKeys.Key_A, 0)
            wait(0)
            compare(panel.socdSecondBoundKey, DeviceKeys.Key_D)
            // The active slot's own key stays bound.
            panel.onKeyClicked(DeviceKeys.Key_D, 0)
            compare(panel.socdSecondBoundKey, DeviceKeys.Key_D)
            // A free key is bound at the end of the event processing.
            clickKey(panel, DeviceKeys.Key_W)
            tryCompare(panel, "socdSecondBoundKey", DeviceKeys.Key_W)
            compare(panel.socdFirstBoundKey, DeviceKeys.Key_A)
            // Without an active slot nothing happens.
            panel.socdSlotActive = false
            panel.onKeyClicked(DeviceKeys.Key_E, 0)
            wait(0)
            compare(panel.socdSecondBoundKey, DeviceKeys.Key_W)
        }

        function test_throttledWrites() {
            const target = createTemporaryObject(targetComponent, scene)
            const write = createTemporaryObject(throttleComponent, scene, { "target": target, "delayed": true })
            const started = Date.now()
            write.write(1)
            write.write(2)
            wait(300)
            write.write(3)
            compare(target.writes, 0)
            tryCompare(target, "writes", 1, 2000)
            verify(Date.now() - started >= 650, "written after " + (Date.now() - started) + " ms")
            compare(target.value, 3)
            // Immediate writes are queued, not lost.
            write.delayed = false
            write.write(4)
            compare(target.value, 3)
            tryCompare(target, "value", 4)
        }

        function test_hardwareProfilesRow() {
            const profiles = createTemporaryObject(hwProfilesComponent, scene)
            const panel = createPanel(DevicePanel.Mode.Actions, { "hwProfiles": profiles })
            verify(findChild(panel, "hwProfile2"))
            verify(findChild(panel, "hwProfilesHint").visible)
            mouseClick(findChild(panel, "hwProfile2"))
            compare(profiles.currentIndex, 2)
            profiles.profilesCount = 1
            verify(!findChild(panel, "hwProfile1"))
            verify(!findChild(panel, "hwProfilesHint").visible)
            panel.mode = DevicePanel.Mode.Haptics
            verify(!findChild(panel, "hwProfilesRow").visible)
        }

        function test_batteryStates_data() {
            return [
                { tag: "at the low level", level: 20, charging: false, tag_: true, status: false },
                { tag: "one above", level: 21, charging: false, tag_: false, status: false },
                { tag: "charging", level: 10, charging: true, tag_: false, status: true }
            ]
        }

        function test_batteryStates(data) {
            const battery = createTemporaryObject(batteryComponent, scene,
                                                  { "batteryLevel": data.level, "isCharging": data.charging })
            const panel = createPanel(DevicePanel.Mode.None, { "battery": battery })
            compare(findChild(panel, "lowBatteryTag").visible, data.tag_)
            compare(findChild(panel, "batteryStatus").visible, data.status)
        }

        function test_batteryStatusFollowsTheFeature() {
            const battery = createTemporaryObject(batteryComponent, scene,
                                                  { "batteryLevel": 80, "isCharging": true })
            const panel = createPanel(DevicePanel.Mode.None, { "battery": battery })
            const status = findChild(panel, "batteryStatus")
            compare(status.batteryPercentage, 80)
            verify(status.isCharging)
            battery.batteryLevelIsCritical = true
            verify(status.isCritical)
        }

        // "KB Settings" opens the device settings; another device closes them.
        function test_deviceSettingsCloseOnADeviceChange() {
            const panel = createPanel(DevicePanel.Mode.None)
            compare(panel.deviceSettingsDialog, null) // made when first opened
            mouseClick(findChild(panel, "kbSettings"))
            const settings = panel.deviceSettingsDialog
            tryVerify(() => settings.opened)
            panel.selectedDevice = undefined
            tryVerify(() => !settings.visible)
        }

        function test_warningBannerReplacesTheSlider() {
            const lightings = createTemporaryObject(lightingsComponent, scene)
            const panel = createPanel(DevicePanel.Mode.SOCD, { "lightings": lightings })
            verify(findChild(panel, "warningBanner").visible)
            panel.mode = DevicePanel.Mode.Actions
            verify(!findChild(panel, "warningBanner").visible)
            verify(findChild(panel, "brightnessBox").visible)
        }

        // What the device does wrong is said on its page while its features find it.
        function test_deviceNoticeFollowsTheController() {
            const controller = createTemporaryObject(troubledControllerComponent, scene)
            const panel = createPanel(DevicePanel.Mode.None, { "controller": controller })
            const notice = findChild(panel, "deviceNotice")
            verify(notice && !notice.visible)
            controller.takesNoChanges = true
            verify(notice.visible)
            compare(notice.description, "It takes no changes: the program keeps writing them, less often as time goes on.")
            controller.cannotFollow = true
            compare(notice.description, "It takes no changes: the program keeps writing them, less often as time goes on.\n"
                    + "Changes made on the device itself cannot be followed: its answers do not agree.")
            controller.takesNoChanges = false
            controller.cannotFollow = false
            verify(!notice.visible)
        }

        function test_stripSelectsAClickedDevice() {
            const panel = createPanel(DevicePanel.Mode.None, { "stripModel": devices })
            compare(panel.deviceCount, 3)
            tryVerify(() => findChild(panel, "deviceEntry1") !== null, 5000, "the strip shows its devices")
            const first = findChild(panel, "deviceEntry0")
            const second = findChild(panel, "deviceEntry1")
            compare(first.width, 200)
            compare(second.width, 124)
            compare(first.itemImageScale, 1.0)
            mouseClick(second)
            compare(devices.get(1).isSelected, true)
        }

        // More devices than the strip holds: the selected one is scrolled into
        // full view, and the scroll bar shows that there are more.
        function test_stripKeepsTheSelectedDeviceInView() {
            const many = createTemporaryObject(manyDevicesComponent, scene)
            for (let i = 0; i < 9; ++i)
                many.append({ modelName: "Device " + i, isSelected: i === 8, modelPictureScale: 1.0 })
            const panel = createPanel(DevicePanel.Mode.None, { "stripModel": many })
            const list = findChild(panel, "devicesList")
            const inView = entry => {
                const left = entry.mapToItem(list, 0, 0).x
                return left >= 0 && left + entry.width <= list.width
            }
            tryVerify(() => findChild(panel, "deviceEntry8") && inView(findChild(panel, "deviceEntry8")))
            compare(findChild(panel, "devicesScrollBar").visible, true)
            many.setProperty(8, "isSelected", false)
            many.setProperty(0, "isSelected", true)
            tryVerify(() => findChild(panel, "deviceEntry0") && inView(findChild(panel, "deviceEntry0")))

            // An ordinary wheel (up and down) moves the strip sideways, down to the right.
            const start = list.contentX
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            tryVerify(() => list.contentX > start)
            for (let i = 0; i < 30; ++i)
                mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            tryVerify(() => findChild(panel, "deviceEntry8") && inView(findChild(panel, "deviceEntry8")))
            const end = list.contentX
            mouseWheel(list, list.width / 2, list.height / 2, 0, -120)
            compare(list.contentX, end)
            mouseWheel(list, list.width / 2, list.height / 2, 0, 120)
            tryVerify(() => list.contentX < end)
        }

        function test_delegateWarnings() {
            const entry = createTemporaryObject(delegateComponent, scene, { "itemIsSelected": true })
            const triangle = findChild(entry, "warningTriangle")
            const frame = findChild(entry, "frame")
            compare(triangle.visible, false)
            compare(frame.height, 120)
            entry.pairingDongle = Qt.createQmlObject("import QtQuick 2.15; QtObject { property bool isConnected: false }", entry)
            compare(triangle.visible, true)
            verify(Qt.colorEqual(frame.color, Qt.rgba(228 / 255, 0, 0, 0.1)))
            entry.itemIsSelected = false
            compare(frame.height, 67)
            compare(entry.width, 124)
            verify(Qt.colorEqual(frame.color, "transparent"))
        }
    }
}
