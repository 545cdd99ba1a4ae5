import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import UtilsQt 1.0
import Controls 1.0

// The keyboard alone: what Tab reaches is marked by the window's ring
// whatever kind of item it is, until a click; Enter works a button, a check
// box and a closed combo box as Space does, and leaves a text field's Enter
// to the field.
Item {
    id: scene
    width: 400
    height: 300

    property int clicks: 0
    property int entered: 0

    Column {
        x: 20
        y: 20
        spacing: 10

        Button {
            id: button
            text: "Button"
            onClicked: scene.clicks++
        }
        CheckBox {
            id: check
            text: "Check"
        }
        ComboBox {
            id: combo
            model: ["One", "Two"]
        }
        TextField {
            id: field
            width: 100
            Keys.onReturnPressed: scene.entered++
        }
        FocusScope {
            id: scope
            width: 60
            height: 20
            activeFocusOnTab: true
        }
    }

    FocusRing {
        id: ring
    }

    TestCase {
        name: "KeyboardFocus"
        when: windowShown

        function init() {
            scene.clicks = 0
            scene.entered = 0
            check.checked = false
            combo.popup.close()
            scene.forceActiveFocus()
            // A click ends the keyboard's mark.
            mouseClick(scene, 390, 290)
            compare(KeyboardFocus.item, null)
        }

        function tabTo(item) {
            for (let i = 0; i < 10 && !item.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(item.activeFocus)
        }

        function test_tabMarksEveryKindOfItem_data() {
            return [
                { tag: "button", item: button },
                { tag: "check box", item: check },
                { tag: "combo box", item: combo },
                { tag: "text field", item: field },
                { tag: "focus scope", item: scope },
            ]
        }
        function test_tabMarksEveryKindOfItem(data) {
            tabTo(data.item)
            compare(KeyboardFocus.item, data.item)
            tryCompare(ring, "visible", true)
            // Around the item, outside it.
            const box = ring.parent.mapFromItem(data.item, 0, 0, data.item.width, data.item.height)
            verify(ring.x < box.x && ring.y < box.y)
            verify(ring.x + ring.width > box.x + box.width && ring.y + ring.height > box.y + box.height)
            mousePress(scene, 390, 290)
            compare(KeyboardFocus.item, null)
            verify(!ring.visible)
            mouseRelease(scene, 390, 290)
        }

        // Focus given by a click or by code is no keyboard focus.
        function test_otherFocusIsNotMarked() {
            mouseClick(field)
            verify(field.activeFocus)
            compare(KeyboardFocus.item, null)
            button.forceActiveFocus()
            compare(KeyboardFocus.item, null)
            verify(!ring.visible)
        }

        function test_enterActsAsSpace_data() {
            return [
                { tag: "Return", key: Qt.Key_Return },
                { tag: "keypad Enter", key: Qt.Key_Enter },
                { tag: "Space", key: Qt.Key_Space },
            ]
        }
        function test_enterActsAsSpace(data) {
            tabTo(button)
            keyClick(data.key)
            compare(scene.clicks, 1)
            tabTo(check)
            keyClick(data.key)
            verify(check.checked)
            keyClick(data.key)
            verify(!check.checked)
            tabTo(combo)
            keyClick(data.key)
            tryCompare(combo.popup, "opened", true)
            combo.popup.close()
            tryCompare(combo.popup, "visible", false)
        }

        // A field keeps its own Enter, and Enter with a modifier stays what it is.
        function test_enterLeftToOthers() {
            tabTo(field)
            keyClick(Qt.Key_Return)
            compare(scene.entered, 1)
            tabTo(button)
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            compare(scene.clicks, 0)
        }
    }
}
