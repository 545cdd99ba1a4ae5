import QtQuick 2.15
import QtTest 1.15
import CppTypes 1.0
import Controls 1.0
import Global 1.0
import "qrc:/Screens"
import Widgets 1.0

// The Lighting screen over the real adapter: the virtual device's lighting
// (Lightings_Stub), a stub of the test's own configuration, and an emulated
// K75 whose mode table and custom colours the test reads.
Item {
    id: scene
    width: 400
    height: 900

    Component {
        id: devicePanelComponent
        DevicePanel {
            width: 900
            height: 860
            devicesModel: DevicesListModel
            mode: DevicePanel.Mode.CustomLighting
        }
    }
    Component {
        id: panelComponent
        LightingPanel {
            x: 30
            y: 30
            width: 321 - 60
            height: 840
            sliderWriteDelay: 700
        }
    }

    TestCase {
        name: "LightingPanel"
        when: windowShown

        property var panel: null

        function cleanup() {
            if (panel)
                panel.destroy()
            panel = null
            LightingRig.removeAll()
            tryVerify(() => DevicesListModel.selectedDeviceRaw === null, 5000)
        }

        function adapterOf(add) {
            add()
            let adapter = null
            tryVerify(() => (adapter = LightingRig.feature("Lightings_QmlAdapter")) !== null, 5000)
            return adapter
        }

        // An adapter over a stub of this configuration, once it is available.
        function standalone(config) {
            const adapter = LightingRig.standalone(config)
            tryVerify(() => adapter.available, 5000)
            return adapter
        }

        function open(feature) {
            panel = createTemporaryObject(panelComponent, scene, { feature: feature })
            verify(panel)
            return panel
        }

        function shownModes() {
            const grid = findChild(panel, "effectsGrid")
            const modes = []
            for (let i = 0; i < grid.children.length; ++i) {
                const child = grid.children[i]
                if (child.objectName.startsWith("effect_"))
                    modes.push(Number(child.objectName.slice(7)))
            }
            return modes
        }

        function effect(mode) { return findChild(panel, "effect_" + mode) }

        // The extra margin above the effects: what lies between the tabs and them beyond the spacing.
        function effectsMargin() {
            const tabs = findChild(panel, "lightingTabs")
            return findChild(panel, "effectsArea").y - tabs.y - tabs.height - panel.spacing
        }

        // The 19-mode keyboard shows 11, the desk pad 6, the extended keyboard all 19 in its own order.
        function test_modeLists_data() {
            const P = LightingParameters
            return [
                { tag: "virtual", source: "virtual",
                  modes: [P.Wave, P.Spectrum, P.Breathing, P.Rolling, P.Curve, P.Scan, P.Radiation, P.Ripples,
                          P.SingleKey, P.Static, P.Custom] },
                { tag: "desk pad", source: { modes: ["Wave", "Blinking", "Breathing", "Static", "Curve", "Spectrum"] },
                  modes: [P.Wave, P.Spectrum, P.Breathing, P.Curve, P.Blinking, P.Static] },
                { tag: "K75", source: "K75",
                  modes: [P.FlowingLight, P.WaterRipple, P.StarDots, P.Flow, P.Shadow, P.Layers, P.SineWave,
                          P.ColorSpring, P.SilentSnow, P.Neon, P.Radiant, P.Loop, P.ColorGrid, P.Snowfall,
                          P.Meteor, P.Static, P.Breathing, P.Spectrum, P.Custom] }
            ]
        }

        function test_modeLists(data) {
            let adapter
            if (data.source === "virtual")
                adapter = adapterOf(LightingRig.addVirtual)
            else if (data.source === "K75")
                adapter = adapterOf(LightingRig.plugK75)
            else
                adapter = standalone(data.source)
            open(adapter)
            compare(shownModes(), data.modes)
            compare(Array.prototype.slice.call(adapter.availableModes).indexOf(data.modes[0]) >= 0, true)
        }

        // The lists reach QML as arrays, and an array written to the colours arrives as the list.
        function test_converters() {
            const adapter = adapterOf(LightingRig.addVirtual)
            compare(adapter.customColors.length, 126)
            verify(Qt.colorEqual(adapter.customColors[0], "#ffffff"))
            compare(adapter.availableModes.length, 19)
            compare(typeof adapter.availableModes[0], "number")
            const colors = [Qt.rgba(1, 0, 0, 1), "#00ff00", "blue"]
            adapter.customColors = colors
            compare(adapter.customColors.length, 3)
            verify(Qt.colorEqual(adapter.customColors[1], "#00ff00"))
            verify(Qt.colorEqual(adapter.customColors[2], "#0000ff"))
            adapter.mode = LightingParameters.Wave
            const stub = standalone({ modes: ["Wave"], modesWithDirections: { Wave: ["Left", "Right"] } })
            stub.mode = LightingParameters.Wave
            compare(Array.prototype.slice.call(stub.availableDirections),
                    [LightingParameters.Right, LightingParameters.Left])
        }

        // What the virtual device starts with, and the sections each mode shows.
        function test_sections() {
            const adapter = adapterOf(LightingRig.addVirtual)
            open(adapter)
            compare(adapter.mode, LightingParameters.Static)
            compare(adapter.brightness, 2)
            compare(adapter.delay, 2)
            compare(adapter.direction, LightingParameters.Right)
            verify(Qt.colorEqual(adapter.color, "#ff0000"))
            verify(!adapter.isRandom && !adapter.hasRandom)
            compare(adapter.availableDirections.length, 0)

            compare(findChild(panel, "lightingTabs").children.length, 2) // one tab and the repeater
            compare(effectsMargin(), 0)
            verify(findChild(panel, "colorSection").visible)
            verify(!findChild(panel, "speedSection").visible)
            verify(!findChild(panel, "directionSection").visible)
            verify(!findChild(panel, "systemLightingSection").visible)
            verify(findChild(panel, "audioSyncSection").visible)
            verify(effect(LightingParameters.Static).checked)

            mouseClick(effect(LightingParameters.Spectrum))
            compare(adapter.mode, LightingParameters.Spectrum)
            verify(effect(LightingParameters.Spectrum).checked)
            verify(!effect(LightingParameters.Static).checked)
            verify(!findChild(panel, "colorSection").visible)
            verify(findChild(panel, "speedSection").visible)

            // A mode changed elsewhere moves the check back.
            adapter.mode = LightingParameters.Static
            verify(effect(LightingParameters.Static).checked)
            verify(!effect(LightingParameters.Spectrum).checked)
        }

        // System lighting of the desk pad disables the effects, the colour and the speed.
        function test_systemLightingDisables() {
            const adapter = standalone({ modes: ["Wave", "Static"], modesWithDelay: ["Wave"],
                                                     modesWithColors: ["Wave"], minDelay: 0, maxDelay: 4 })
            open(adapter)
            adapter.mode = LightingParameters.Wave
            panel.deskPad = Qt.createQmlObject("import QtQml 2.15; QtObject { property bool systemLighting: true; "
                                               + "property bool interactiveEffect: false }", panel)
            verify(findChild(panel, "systemLightingSection").visible)
            verify(findChild(panel, "interactiveEffectSection").visible)
            verify(!findChild(panel, "effectsArea").enabled)
            verify(!findChild(panel, "colorPicker").enabled)
            verify(!findChild(panel, "speedSlider").enabled)
            panel.deskPad.systemLighting = false
            verify(findChild(panel, "effectsArea").enabled)
            verify(findChild(panel, "speedSlider").enabled)
            panel.deskPad.interactiveEffect = true
            verify(!findChild(panel, "speedSlider").enabled)
        }

        // Wave from Up selects Right; only the two arrows show.
        function test_waveDirections() {
            const adapter = standalone({ modes: ["Breathing", "Wave"],
                                                     modesWithDirections: { Wave: ["Left", "Right"] } })
            open(adapter)
            adapter.direction = LightingParameters.Up
            mouseClick(effect(LightingParameters.Wave))
            compare(adapter.direction, LightingParameters.Right)
            const field = findChild(panel, "directionField")
            verify(findChild(panel, "directionSection").visible)
            const shown = []
            for (let d = 0; d < 10; ++d) {
                const button = findChild(field, "direction_" + d)
                if (button.visible)
                    shown.push(button.text)
                compare(button.highlighted, d === LightingParameters.Right)
            }
            compare(shown, ["\u2190", "\u2192"])
            waitForRendering(panel) // the layout places the section that just appeared
            mouseClick(findChild(field, "direction_" + LightingParameters.Left))
            compare(adapter.direction, LightingParameters.Left)
        }

        // While the slider is held a device without smooth changes gets at most one write per 700 ms.
        function test_heldSliderWritesOncePerInterval() {
            const adapter = standalone({ modes: ["Wave"], modesWithDelay: ["Wave"], minDelay: 0,
                                                     maxDelay: 4, isSmoothChanging: false })
            adapter.mode = LightingParameters.Wave
            open(adapter)
            const writes = []
            const record = value => writes.push(value)
            adapter.delayChanged.connect(record)
            const slider = findChild(panel, "speedSlider")
            waitForRendering(panel)
            const y = 8
            // Mirrored: the fastest (0) at the right.
            mousePress(slider, slider.width - 2, y)
            mouseMove(slider, slider.width * 0.75, y, -1, Qt.LeftButton)
            mouseMove(slider, slider.width * 0.5, y, -1, Qt.LeftButton)
            wait(300)
            compare(writes.length, 0)
            mouseMove(slider, slider.width * 0.25, y, -1, Qt.LeftButton)
            tryVerify(() => writes.length === 1, 1000)
            compare(writes[0], 3)
            mouseMove(slider, 2, y, -1, Qt.LeftButton)
            wait(400)
            compare(writes.length, 1)
            mouseRelease(slider, 2, y)
            tryCompare(adapter, "delay", 4)
            adapter.delayChanged.disconnect(record)
        }

        // Removing the device leaves the slider at 0..0, which is not written.
        function test_removingTheDeviceWritesNothing() {
            const adapter = adapterOf(LightingRig.addVirtual)
            open(adapter)
            mouseClick(effect(LightingParameters.Breathing))
            verify(findChild(panel, "speedSection").visible)
            const writes = []
            const record = value => writes.push(value)
            adapter.delayChanged.connect(record)
            const slider = findChild(panel, "speedSlider")
            compare(slider.value, 2)
            panel.feature = null
            LightingRig.removeAll()
            tryVerify(() => DevicesListModel.selectedDeviceRaw === null, 5000)
            wait(50)
            compare(slider.maxValue, 0)
            compare(writes, [])
        }

        // The dialog shows the current effect checked, and a click changes the mode.
        function test_audioSyncDialog() {
            const adapter = adapterOf(LightingRig.addVirtual)
            open(adapter)
            const music = LightingRig.feature("IMusicReactive")
            verify(music)
            verify(panel.musicReactive === music)
            const toggle = findChild(panel, "audioSyncSwitch")
            const select = findChild(panel, "selectEffect")
            verify(toggle.enabled && select.visible && !select.enabled)
            mouseClick(toggle)
            tryVerify(() => music.enabled)
            verify(select.enabled)
            mouseClick(select)
            const dialog = findChild(panel, "audioSyncDialog")
            tryVerify(() => dialog.opened)
            const current = findChild(dialog.contentItem, "audioEffect_" + music.mode)
            verify(current.checked)
            const wings = findChild(dialog.contentItem, "audioEffect_" + IMusicReactive.AngelWings)
            mouseClick(wings)
            compare(music.mode, IMusicReactive.AngelWings)
            verify(wings.checked && !current.checked)
            mouseClick(findChild(dialog.contentItem, "closeButton"))
            tryVerify(() => !dialog.visible)
            mouseClick(toggle)
            tryVerify(() => !music.enabled)
        }

        // On the K75 an effect click writes the header of the current hardware profile.
        function test_k75EffectClickWritesTheHeader() {
            const adapter = adapterOf(LightingRig.plugK75)
            tryVerify(() => LightingRig.keyboardIdle(), 5000)
            open(adapter)
            compare(findChild(panel, "lightingTabs").children.length, 3)
            compare(effectsMargin(), 20)
            const before = LightingRig.modeTable(1, 1)
            const target = adapter.mode === LightingParameters.Shadow ? LightingParameters.Flow : LightingParameters.Shadow
            mouseClick(effect(target))
            compare(adapter.mode, target)
            tryVerify(() => LightingRig.modeTable(1, 1) !== before && LightingRig.keyboardIdle(), 5000)
            mouseClick(findChild(panel, "lightingTab_SideLightings_Evision"))
            compare(adapter.currentLightingName, "SideLightings_Evision")
            compare(shownModes().length, 6)
        }

        // The K75 has more effects than the area shows: a scroll bar says so
        // and the wheel brings the last of them (Custom) into view.
        function test_k75EffectsScroll() {
            const adapter = adapterOf(LightingRig.plugK75)
            tryVerify(() => LightingRig.keyboardIdle(), 5000)
            open(adapter)
            const area = findChild(panel, "effectsArea")
            const bar = findChild(panel, "effectsScrollBar")
            tryVerify(() => area.contentHeight > area.height)
            verify(bar.visible && bar.width > 0, "the scroll bar shows")
            verify(bar.size > 0 && bar.size < 1, "size " + bar.size)
            const custom = effect(LightingParameters.Custom)
            const bottomOf = () => custom.mapToItem(area, 0, custom.height).y
            verify(bottomOf() > area.height, "Custom starts out of view")
            for (let i = 0; i < 10; ++i)
                mouseWheel(area, area.width / 2, area.height / 2, 0, -120)
            tryVerify(() => bottomOf() <= area.height + 0.5)
            verify(bar.position > 0)

            // Each effect's picture, and the shade a hover lays on it, are
            // the button's box: never a few pixels past the picture's edge.
            for (const mode of [LightingParameters.Custom, LightingParameters.Static]) {
                const button = effect(mode)
                const picture = findChild(button, "effectPicture")
                const shade = findChild(button, "effectShade")
                verify(picture && shade)
                for (const part of [picture, shade]) {
                    const box = part.mapToItem(button, 0, 0, part.width, part.height)
                    compare(Qt.rect(Math.round(box.x), Math.round(box.y), Math.round(box.width), Math.round(box.height)),
                            Qt.rect(0, 0, Math.round(button.width), Math.round(button.height)), part.objectName)
                }
            }
        }

        // The device panel over the K75's adapter: the brightness box and its
        // switch, and a painted key written to the custom-colour block.
        function test_k75DevicePanel() {
            const adapter = adapterOf(LightingRig.plugK75)
            tryVerify(() => LightingRig.keyboardIdle(), 5000)
            adapter.mode = LightingParameters.Static
            adapter.color = "#102030"
            adapter.mode = LightingParameters.Custom
            tryVerify(() => LightingRig.keyboardIdle(), 5000)
            const devicePanel = createTemporaryObject(devicePanelComponent, scene)
            tryVerify(() => devicePanel.lightings === adapter, 5000)
            const box = findChild(devicePanel, "brightnessBox")
            verify(box.visible)
            compare(box.slider.maxValue, 4)
            compare(box.slider.value, adapter.brightness)
            verify(box.boxSwitch.visible)
            compare(box.boxSwitch.checked, adapter.lightingsEnabled)
            verify(box.slider.enabled)

            devicePanel.onKeyClicked(DeviceKeys.Key_Escape, 0)
            verify(Qt.colorEqual(adapter.customColors[0], "#102030"))
            tryVerify(() => LightingRig.customColors(0).startsWith("102030") && LightingRig.keyboardIdle(), 5000)
            tryVerify(() => !findChild(devicePanel, "writeBusy").running, 5000)
        }

        // Custom on the K75 takes no colour of its own: the panel still offers
        // one, the brush, starting as the lighting's colour; the keys are
        // painted with it and the lighting's header keeps its colour.
        function test_k75CustomOffersTheBrush() {
            const adapter = adapterOf(LightingRig.plugK75)
            tryVerify(() => LightingRig.keyboardIdle(), 5000)
            adapter.mode = LightingParameters.Static
            adapter.color = "#102030"
            adapter.mode = LightingParameters.Custom
            tryVerify(() => LightingRig.keyboardIdle(), 5000)
            verify(!adapter.hasColors)
            open(adapter)
            verify(findChild(panel, "colorSection").visible)
            verify(!findChild(panel, "colorPicker").visible)
            const picker = findChild(panel, "brushPicker")
            verify(picker.visible)
            verify(Qt.colorEqual(picker.currentColor, "#102030"))
            verify(!picker.randomColorAvailable)
            // What an unpainted and a never painted key show is said on the page.
            const hint = findChild(panel, "paintingHint")
            verify(hint && hint.visible, "the painting hint")
            verify(hint.text.indexOf("black") > 0 && hint.text.indexOf("white") > 0, hint.text)
            picker.openDialog()
            picker.colorDialog.currentColor = "#00ff00"
            picker.colorDialog.accept()
            verify(Qt.colorEqual(ZelGlobals.customLightingBrush(adapter), "#00ff00"))
            verify(Qt.colorEqual(adapter.color, "#102030"))

            const devicePanel = createTemporaryObject(devicePanelComponent, scene)
            tryVerify(() => devicePanel.lightings === adapter, 5000)
            devicePanel.onKeyClicked(DeviceKeys.Key_Escape, 0)
            verify(Qt.colorEqual(adapter.customColors[0], "#00ff00"))
            tryVerify(() => LightingRig.customColors(0).startsWith("00ff00") && LightingRig.keyboardIdle(), 5000)
            // The header's colour (bytes 5 to 7 of profile 0's header at 1) is the lighting's.
            compare(LightingRig.modeTable(6, 3), "102030")

            // The panel goes, as when another device is selected: the brush stays.
            panel.destroy()
            panel = null
            wait(0)
            devicePanel.onKeyClicked(DeviceKeys.Key_Q, 1)
            verify(Qt.colorEqual(adapter.customColors[1], "#00ff00"), String(adapter.customColors[1]))
            open(adapter)
            verify(Qt.colorEqual(findChild(panel, "brushPicker").currentColor, "#00ff00"))
        }

        // Each lighting has a brush of its own, which starts as its own colour.
        function test_eachLightingHasItsBrush() {
            const first = adapterOf(LightingRig.plugK75)
            tryVerify(() => LightingRig.keyboardIdle(), 5000)
            const second = standalone({ modes: ["Static", "Custom"], modesWithColors: ["Static"] })
            for (const [adapter, colour] of [[first, "#102030"], [second, "#405060"]]) {
                adapter.mode = LightingParameters.Static
                adapter.color = colour
                adapter.mode = LightingParameters.Custom
            }
            open(first)
            let picker = findChild(panel, "brushPicker")
            verify(Qt.colorEqual(picker.currentColor, "#102030"))
            picker.openDialog()
            picker.colorDialog.currentColor = "#ff0000"
            picker.colorDialog.accept()
            panel.destroy()
            panel = null
            open(second)
            picker = findChild(panel, "brushPicker")
            verify(Qt.colorEqual(picker.currentColor, "#405060"))
            verify(Qt.colorEqual(ZelGlobals.customLightingBrush(first), "#ff0000"))
            verify(Qt.colorEqual(ZelGlobals.customLightingBrush(second), "#405060"))
        }

        // The device panel shows the brightness of each device that comes
        // and each device selected, and writes none: neither the last
        // device's nor the slider's own.
        function test_devicesUnderTheDevicePanelKeepTheirBrightness() {
            const devicePanel = createTemporaryObject(devicePanelComponent, scene)
            const box = findChild(devicePanel, "brightnessBox")
            const k75 = adapterOf(LightingRig.plugK75)
            tryVerify(() => LightingRig.keyboardIdle(), 5000)
            tryVerify(() => devicePanel.lightings === k75, 5000)
            wait(100)
            const k75Brightness = k75.brightness
            compare(box.slider.value, k75Brightness)
            LightingRig.addVirtual()
            tryVerify(() => LightingRig.deviceCount() === 2, 5000)
            const adapters = []
            for (let row = 0; row < 2; ++row) {
                LightingRig.select(row)
                let adapter = null
                tryVerify(() => (adapter = LightingRig.feature("Lightings_QmlAdapter")) !== null, 5000)
                adapters.push(adapter)
            }
            const virtualAdapter = adapters[0] === k75 ? adapters[1] : adapters[0]
            verify(virtualAdapter !== k75)
            // The virtual device starts half way.
            const before = [k75Brightness,
                            Math.floor((virtualAdapter.minBrightness + virtualAdapter.maxBrightness) / 2)]
            wait(100)
            compare([k75.brightness, virtualAdapter.brightness], before)

            const writes = []
            const recordK75 = value => writes.push(["K75", value])
            const recordVirtual = value => writes.push(["virtual", value])
            k75.brightnessChanged.connect(recordK75)
            virtualAdapter.brightnessChanged.connect(recordVirtual)
            for (let round = 0; round < 2; ++round) {
                for (let row = 0; row < 2; ++row) {
                    LightingRig.select(row)
                    tryVerify(() => devicePanel.lightings !== null
                                    && devicePanel.lightings === LightingRig.feature("Lightings_QmlAdapter"), 5000)
                    tryCompare(box.slider, "value", devicePanel.lightings.brightness)
                    wait(50)
                }
            }
            k75.brightnessChanged.disconnect(recordK75)
            virtualAdapter.brightnessChanged.disconnect(recordVirtual)
            compare(writes, [])
            compare([k75.brightness, virtualAdapter.brightness], before)
        }

        // Audio Sync on the virtual device: the preview stands in for the keyboard picture.
        function test_virtualDevicePreview() {
            adapterOf(LightingRig.addVirtual)
            verify(LightingRig.scriptCapture(false))
            const music = LightingRig.feature("IMusicReactive")
            const devicePanel = createTemporaryObject(devicePanelComponent, scene,
                { musicPreviewSource: "qrc:/Widgets/DevicePanel/MusicPreview.qml", mode: DevicePanel.Mode.None })
            const loader = findChild(devicePanel, "musicPreviewLoader")
            verify(findChild(devicePanel, "keyboardView").visible)
            compare(loader.item, null)
            music.enabled = true
            tryVerify(() => loader.item !== null)
            compare(loader.item.source, music)
            compare(loader.item.implicitWidth, 556)
            compare(loader.item.implicitHeight, 116)
            compare(loader.y, 15)
            verify(!findChild(devicePanel, "keyboardView").visible)
            music.enabled = false
            tryVerify(() => loader.item === null)
            verify(findChild(devicePanel, "keyboardView").visible)
        }

        // No sound server: both panels say why no music is heard, and the
        // preview's black grid is not shown; switched off, the notices go.
        function test_noSoundServer() {
            const adapter = adapterOf(LightingRig.addVirtual)
            verify(LightingRig.scriptCapture(true))
            open(adapter)
            const music = LightingRig.feature("IMusicReactive")
            const devicePanel = createTemporaryObject(devicePanelComponent, scene,
                { musicPreviewSource: "qrc:/Widgets/DevicePanel/MusicPreview.qml", mode: DevicePanel.Mode.None })
            const notice = findChild(devicePanel, "musicPreviewProblem")
            const lightingNotice = findChild(panel, "audioSyncProblem")
            compare(notice.visible, false)
            compare(lightingNotice.visible, false)
            music.enabled = true
            tryCompare(music, "captureProblem", IMusicReactive.NoSoundServer)
            compare(notice.visible, true)
            compare(lightingNotice.visible, true)
            compare(notice.title, "The music cannot be heard")
            verify(notice.description.indexOf("No sound server is running") === 0)
            tryVerify(() => findChild(devicePanel, "musicPreviewLoader").item === null)
            verify(!findChild(devicePanel, "keyboardView").visible)
            music.enabled = false
            compare(notice.visible, false)
            compare(lightingNotice.visible, false)
        }
    }
}
