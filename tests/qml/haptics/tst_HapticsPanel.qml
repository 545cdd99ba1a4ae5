import QtQuick 2.15
import QtTest 1.15
import CppTypes 1.0
import Widgets 1.0

// The Haptics screen over the real chip-vendor feature, the real presets model
// and the emulated mouse: what the user sets reaches the mouse's preset record,
// and the view draws what the panel shows.
Item {
    id: scene
    width: 1100
    height: 840

    Component {
        id: panelComponent
        HapticsPanel {
            width: 261
        }
    }
    Component {
        id: viewComponent
        HapticsView {
            property Item panel: null
            x: 320
            tickDistance: panel ? panel.tickDistance : 0
            tickForce: panel ? panel.tickForce : 0
            tickLength: panel ? panel.tickLength : 0
            speedCompensation: panel ? panel.speedCompensation : 0
            tickMode: panel ? panel.tickMode : 0
        }
    }

    TestCase {
        name: "HapticsPanel"
        when: windowShown

        property var feature: null
        property var panel: null
        property var view: null

        function init() {
            feature = HapticsRig.create()
            verify(feature, "the feature initialises against the emulated mouse")
            panel = createTemporaryObject(panelComponent, scene, { feature: feature })
            view = createTemporaryObject(viewComponent, scene, { haptics: feature, panel: panel })
        }

        function cleanup() {
            view.destroy()
            panel.destroy()
            panel = null
            view = null
            feature = null
            wait(0)
            HapticsRig.reset()
        }

        function child(name) {
            const found = findChild(panel, name)
            verify(found, name)
            return found
        }

        function typeNumber(slider, keys) {
            const field = findChild(child(slider), "numberField")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const key of keys)
                keyClick(key)
            keyClick(Qt.Key_Return) // drops the focus, which lets the value go out
        }

        function test_showsTheSelectedPreset() {
            compare(child("presetName").text, "Basic")
            verify(child("roundShape").selected)
            compare(child("tickDistance").value, 17)
            compare(child("tickForce").value, 40)
            compare(child("tickLength").value, 14)
            compare(child("speedCompensation").value, -3)
            compare(child("speedCompensation").minValue, -10)
            verify(!child("freeWheelingThreshold").enabled)
            compare(panel.tickDistance, 17)

            feature.selectedPreset = 1
            tryCompare(child("presetName"), "text", "Smooth")
            verify(child("sharpShape").selected)
            verify(child("freeWheelingThreshold").enabled)
            compare(panel.tickMode, HapticsProperties.Sharp)
        }

        function test_typedValueReachesTheMouse_data() {
            return [
                { tag: "force", slider: "tickForce", keys: "55", record: "0211370efd0006" },
                { tag: "negative compensation", slider: "speedCompensation", keys: "-7", record: "0211280ef90006" },
                { tag: "distance", slider: "tickDistance", keys: "36", record: "0224280efd0006" }
            ]
        }
        function test_typedValueReachesTheMouse(data) {
            typeNumber(data.slider, data.keys)
            tryVerify(() => HapticsRig.record(0) === data.record, 3000, "preset 0 on the mouse")
        }

        function test_sliderWritesOnlyOnceReleased() {
            const slider = findChild(child("tickLength"), "slider")
            const writes = HapticsRig.recordWrites()
            mousePress(slider, 2, slider.height / 2)
            mouseMove(slider, slider.width / 2, slider.height / 2)
            wait(50)
            compare(HapticsRig.recordWrites(), writes, "nothing goes out while the slider is held")
            verify(panel.tickLength !== 14, "the view follows at once")
            mouseRelease(slider, slider.width / 2, slider.height / 2)
            tryVerify(() => HapticsRig.recordWrites() === writes + 1)
            compare(parseInt(HapticsRig.record(0).substr(6, 2), 16), panel.tickLength)
        }

        function test_tickShapeAndFreeWheeling() {
            mouseClick(child("sharpShape"))
            tryVerify(() => HapticsRig.record(0).startsWith("01"))
            compare(view.tickMode, HapticsProperties.Sharp)
            compare(findChild(view, "hapticsCaption").text, "Sharp haptic pulses with distinct boundaries")
            mouseClick(child("freeWheeling"))
            tryVerify(() => HapticsRig.record(0).substr(10, 2) === "01")
            verify(child("freeWheelingThreshold").enabled)
        }

        function test_presetName() {
            const field = child("presetName")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            verify(child("emptyNameWarning").visible)
            for (const key of "Fast")
                keyClick(key)
            compare(panel.presetName, "Fast")
            tryVerify(() => HapticsRig.presetName(0) === "Fast")
            field.selectAll()
            keyClick(Qt.Key_Delete)
            keyClick(Qt.Key_Escape)
            compare(field.text, "Fast", "an empty name is undone")
            verify(!child("emptyNameWarning").visible)
        }

        function test_resetAfterConfirmation() {
            typeNumber("tickForce", "90")
            tryVerify(() => HapticsRig.record(0).substr(4, 2) === "5a")
            mouseClick(child("resetButton"))
            const dialog = child("resetConfirmation")
            tryCompare(dialog, "opened", true)
            mouseClick(findChild(dialog.contentItem, "resetAccept"))
            tryCompare(child("tickForce"), "value", 40)
            tryVerify(() => HapticsRig.record(0) === "0211280efd0006", 3000)

            // Another preset selected closes an open confirmation.
            mouseClick(child("resetButton"))
            tryCompare(dialog, "opened", true)
            feature.selectedPreset = 2
            tryCompare(dialog, "visible", false)
        }

        function test_helpDialog() {
            mouseClick(child("helpButton"))
            const help = child("hapticsHelp")
            tryCompare(help, "opened", true)
            mouseClick(findChild(help.contentItem, "helpCloseBottom"))
            tryCompare(help, "visible", false)
        }

        function test_viewBindings_data() {
            return [
                { tag: "longest distance", slider: "tickDistance", keys: "36", property: "frequency", value: 2.0 },
                { tag: "shortest distance", slider: "tickDistance", keys: "1", property: "frequency", value: 4.5 },
                { tag: "no force", slider: "tickForce", keys: "0", property: "amplitude", value: 0.1 },
                { tag: "neutral compensation", slider: "speedCompensation", keys: "0", property: "compensation",
                  value: 0.5 }
            ]
        }
        function test_viewBindings(data) {
            typeNumber(data.slider, data.keys)
            const graph = findChild(view, "hapticsGraph")
            tryVerify(() => Math.abs(graph[data.property] - data.value) < 1e-9, 2000, data.property)
        }
    }
}
