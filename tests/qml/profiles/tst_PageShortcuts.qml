import QtQuick 2.15
import QtTest 1.15
import Widgets 1.0

// The shortcuts page records through the real shortcut controller; the keys
// come from fake desktop hooks, as the platform's hook thread would report them.
Item {
    id: scene
    width: 600
    height: 500

    Component {
        id: pageComponent
        PageShortcuts {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "PageShortcuts"
        when: windowShown

        property var page: null

        function init() {
            TestDesktop.reset()
            page = createTemporaryObject(pageComponent, scene)
            verify(page)
        }

        function invalidMark(input) {
            return findChild(input, "shortcutInvalidMark")
        }

        function type(keys) {
            for (let i = 0; i < keys.length; ++i)
                verify(TestDesktop.press(keys[i]), "the keyboard hook runs")
            for (let i = keys.length - 1; i >= 0; --i)
                TestDesktop.release(keys[i])
        }

        function test_placeholders() {
            verify(page.backInput.placeholderText.indexOf("e.g. ") === 0)
            verify(page.backInput.placeholderText.indexOf(" + ") > 0)
            verify(page.backInput.placeholderText !== page.forwardInput.placeholderText)
            verify(!invalidMark(page.backInput).visible)
        }

        function test_recordingAShortcutThatSwitchesProfiles() {
            const info = ProfilesModel.createProfileInfo(false)
            ProfilesModel.createProfile(info)
            ProfilesModel.selectedProfile = 0

            mouseClick(page.forwardInput)
            verify(page.forwardInput.activeFocus)
            tryCompare(ShortcutController, "suppressKeyboardHooks", true)

            verify(TestDesktop.press("Key_LeftCtrl"))
            tryVerify(function() { return page.forwardInput.text !== "" })
            compare(page.forwardInput.combinationValid, false)
            verify(invalidMark(page.forwardInput).visible)

            // The key that completes it ends the editing; the shortcut is active.
            verify(TestDesktop.press("Key_Down"))
            tryCompare(page.forwardInput, "combinationValid", true)
            tryCompare(page.forwardInput, "activeFocus", false)
            tryCompare(ShortcutController, "suppressKeyboardHooks", false)
            verify(page.forwardInput.text.indexOf(" + ") > 0)
            TestDesktop.release("Key_Down")
            TestDesktop.release("Key_LeftCtrl")
            compare(ProfilesModel.selectedProfile, 0)

            type(["Key_LeftCtrl", "Key_Down"])
            tryCompare(ProfilesModel, "selectedProfile", 1)
            // Right Ctrl is another key.
            type(["Key_RightCtrl", "Key_Down"])
            wait(100)
            compare(ProfilesModel.selectedProfile, 1)
        }

        function test_invalidShortcutIsClearedWhenLeaving() {
            mouseClick(page.backInput)
            verify(TestDesktop.press("Key_F5"))
            tryVerify(function() { return page.backInput.text !== "" })
            verify(invalidMark(page.backInput).visible)
            TestDesktop.release("Key_F5")
            // A press elsewhere on the page ends the editing.
            mouseClick(page, 5, page.height - 5)
            tryCompare(page.backInput, "activeFocus", false)
            compare(page.backInput.text, "")
            compare(page.backInput.combinationValid, true)
            compare(ShortcutController.suppressKeyboardHooks, false)
        }

        function test_clearButton() {
            mouseClick(page.backInput)
            verify(TestDesktop.press("Key_LeftAlt"))
            verify(TestDesktop.press("Key_Left"))
            tryCompare(page.backInput, "activeFocus", false)
            TestDesktop.release("Key_Left")
            TestDesktop.release("Key_LeftAlt")
            verify(page.backInput.text !== "")
            mouseClick(findChild(page.backInput, "shortcutClear"))
            compare(page.backInput.text, "")
            compare(ShortcutController.suppressKeyboardHooks, false)
        }

        function test_hidingThePageEndsTheRecording() {
            mouseClick(page.forwardInput)
            tryCompare(ShortcutController, "suppressKeyboardHooks", true)
            verify(TestDesktop.press("Key_LeftShift"))
            tryVerify(function() { return page.forwardInput.text !== "" })
            page.visible = false
            tryCompare(ShortcutController, "suppressKeyboardHooks", false)
            TestDesktop.release("Key_LeftShift")
            compare(ShortcutController.sequenceForward, "")
        }
    }
}
