import QtQuick 2.15
import QtTest 1.15
import Widgets 1.0
import "../fakes"

// The Performance screen over the real maker-firmware feature and its emulated
// mouse: what the user types reaches the mouse as the firmware's code, and the
// model's configuration decides which sections show.
Item {
    id: scene
    width: 600
    height: 800

    readonly property var vorlanConfig: ({
        dpiFormula: "Vorlan", dpiSlotCount: 4, dpiMin: 200, dpiMax: 6000, dpiStep: 100,
        dpiIndication: "No", canEnableHorizontalScroll: true
    })

    // A feature of a model with a debounce setting, counting what reaches it.
    Component {
        id: debounceFeature
        FakeMousePerformance {
            dpiSlotCount: 1
            dpis: [800]
            pollingRates: []
            debounceTimeMax: 20
            debounceTime: 5
            property var written: []
            onDebounceTimeChanged: written.push(debounceTime)
        }
    }

    Component {
        id: panelComponent
        MousePerformancePanel {
            width: 500
        }
    }

    TestCase {
        name: "MousePerformancePanel"
        when: windowShown

        property var feature: null
        property var panel: null

        function open(config) {
            feature = MouseRig.create(config)
            verify(feature, "the feature initialises against the emulated mouse")
            panel = createTemporaryObject(panelComponent, scene, { feature: feature })
            verify(panel)
        }

        function cleanup() {
            if (panel)
                panel.destroy()
            panel = null
            feature = null
            wait(0)
            MouseRig.reset()
        }

        function typeInto(slot, keys) {
            const field = findChild(findChild(panel, "dpiSlot" + slot), "dpiField")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const key of keys)
                keyClick(key)
            keyClick(Qt.Key_Return) // moves the focus on, which ends the edit
            return field
        }

        function test_typedValueIsRoundedAndReachesTheMouse_data() {
            return [
                { tag: "4975 rounds up", keys: "4975", value: 5000, header: "090013003100" + "2700" },
                { tag: "30 is the minimum", keys: "30", value: 200, header: "090013000100" + "2700" },
                { tag: "emptied is the minimum", keys: "", value: 200, header: "090013000100" + "2700" }
            ]
        }
        function test_typedValueIsRoundedAndReachesTheMouse(data) {
            open(scene.vorlanConfig)
            const field = typeInto(2, data.keys)
            compare(field.text, String(data.value))
            tryCompare(feature, "dpis", [1000, 2000, data.value, 4000])
            tryVerify(() => MouseRig.dpiTable() === data.header)
        }

        function test_slotsSelectAndShowTheirValues() {
            open(scene.vorlanConfig)
            const third = findChild(panel, "dpiSlot2")
            compare(findChild(third, "dpiField").text, "3000")
            compare(third.selected, false)
            mouseClick(third, third.width - 10, 10)
            tryCompare(feature, "selectedDpi", 2)
            compare(third.selected, true)
        }

        function test_sectionsFollowTheConfiguration_data() {
            const full = Object.assign({}, scene.vorlanConfig,
                                       { pollingRates: [125, 250, 500, 1000], debounceTimeMax: 20 })
            const bare = Object.assign({}, scene.vorlanConfig)
            delete bare.canEnableHorizontalScroll
            return [
                { tag: "every section", config: full, polling: true, debounce: true, scrolling: true },
                { tag: "slots only", config: bare, polling: false, debounce: false, scrolling: false }
            ]
        }
        function test_sectionsFollowTheConfiguration(data) {
            open(data.config)
            compare(findChild(panel, "pollingRateSection").visible, data.polling)
            compare(findChild(panel, "debounceSection").visible, data.debounce)
            compare(findChild(panel, "horizontalScrollSection").visible, data.scrolling)
            compare(findChild(panel, "pollingRate3") !== null, data.polling)
        }

        function test_debounceIsWrittenWhenTheArrowIsReleased() {
            const fake = createTemporaryObject(debounceFeature, scene)
            panel = createTemporaryObject(panelComponent, scene, { feature: fake })
            const box = findChild(panel, "debounceBox")
            compare(box.value, 5)
            mousePress(box, box.width - 5, 4)
            tryVerify(() => box.value >= 8, 3000, "the arrow repeats while held")
            compare(fake.written.length, 0)
            mouseRelease(box, box.width - 5, 4)
            compare(fake.debounceTime, box.value)
            compare(fake.written.length, 1)
        }

        function test_switchWritesHorizontalScrolling() {
            open(scene.vorlanConfig)
            const toggle = findChild(panel, "horizontalScrollSwitch")
            compare(toggle.checked, true)
            mouseClick(toggle)
            tryCompare(feature, "horizontalScrollEnabled", false)
        }
    }
}
