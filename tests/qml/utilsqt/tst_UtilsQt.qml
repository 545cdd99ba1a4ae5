import QtQuick 2.15
import QtQml.Models 2.15
import QtTest 1.15
import UtilsQt 1.0

// The "UtilsQt" elements the panels build on: write delays and held writes of
// the multi-binding, the whole-number validator and the list-model counter.
Item {
    width: 200
    height: 100

    QtObject {
        id: source
        property int value: 0
    }
    QtObject {
        id: delayed
        property int value: 0
        property int writes: 0
        onValueChanged: writes++
    }
    QtObject {
        id: held
        property int value: 0
    }
    Multibinding {
        MultibindingItem { object: source; property: "value" }
        MultibindingItem { id: delayedItem; object: delayed; property: "value"; writeDelay: 80 }
        MultibindingItem { id: heldItem; object: held; property: "value"; enableW: false }
    }

    TextInput {
        id: field
        width: 100
        height: 20
        validator: IntegerValidator { bottom: 200; top: 6000 }
    }

    ListModel { id: rows }
    ListModelTools { id: counter; model: rows }

    TestCase {
        name: "Multibinding"
        when: windowShown

        function test_delayedItemGetsOnlyTheLastOfAQuickSeries() {
            delayed.writes = 0
            source.value = 1
            source.value = 2
            source.value = 3
            compare(delayed.value, 0)
            tryCompare(delayed, "value", 3)
            wait(120)
            compare(delayed.writes, 1)
            // Its own changes still reach the others at once.
            delayed.value = 9
            compare(source.value, 9)
        }

        function test_heldItemIsWrittenWhenReleased() {
            source.value = 40
            source.value = 41
            wait(20)
            verify(held.value !== 41)
            heldItem.enableW = true
            compare(held.value, 41)
            heldItem.enableW = false
        }
    }

    TestCase {
        name: "IntegerValidator"
        when: windowShown

        function type(keys) {
            field.text = ""
            field.forceActiveFocus()
            for (const key of keys)
                keyClick(key)
        }

        function test_typing_data() {
            return [
                { tag: "in range", keys: "4975", text: "4975", acceptable: true },
                { tag: "above the top", keys: "7000", text: "700", acceptable: true },
                { tag: "below the bottom", keys: "30", text: "30", acceptable: false },
                { tag: "letters and signs", keys: "1a-2", text: "12", acceptable: false }
            ]
        }
        function test_typing(data) {
            type(data.keys)
            compare(field.text, data.text)
            compare(field.acceptableInput, data.acceptable)
        }
    }

    TestCase {
        name: "ListModelTools"
        when: windowShown

        function test_countFollowsTheModel() {
            compare(counter.itemsCount, 0)
            rows.append({ name: "a" })
            rows.append({ name: "b" })
            compare(counter.itemsCount, 2)
            rows.remove(0)
            compare(counter.itemsCount, 1)
            rows.clear()
            compare(counter.itemsCount, 0)
            counter.model = null
            compare(counter.itemsCount, 0)
        }
    }
}
