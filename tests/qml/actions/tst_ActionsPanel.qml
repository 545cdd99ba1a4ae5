import QtQuick 2.15
import QtTest 1.15
import CppTypes 1.0
import Global 1.0
import "qrc:/Screens"

// The User Keys screen in the main content, over the real devices list,
// ActionsModel, action feature and an emulated K75 (ActionsPanelRig.cpp): keys
// bound in the device view, a key mapped with a key pressed on the keyboard,
// and a macro recorded from the keyboard's own key events.
Item {
    id: scene
    width: 1360
    height: 840

    Component {
        id: contentComponent
        MainContent {
            anchors.fill: parent
            features: SelectedDeviceFeatures { devicesListModel: DevicesListModel }
            devicesModel: DevicesListModel
        }
    }

    TestCase {
        name: "ActionsPanel"
        when: windowShown

        property var content: null

        function open() {
            verify(ActionsRig.plug(), "the action feature initialises against the emulated keyboard")
            content = createTemporaryObject(contentComponent, scene)
            verify(content)
            tryVerify(() => content.availableScreens.indexOf(MainContent.Screen.Actions) >= 0)
            content.currentScreen = MainContent.Screen.Actions
            tryVerify(() => content.controlPanel.actionsPanel !== null)
            waitForRendering(content)
            return content.controlPanel.actionsPanel
        }

        function cleanup() {
            if (content)
                content.destroy()
            content = null
            wait(0)
            ZelGlobals.macroRecordingOrEditing = false
            ActionsRig.reset()
        }

        function view() {
            return findChild(content, "keyboardView")
        }

        // The view makes its key items once the layout has loaded, which a loaded machine delays.
        function keyItem(keyId) {
            const v = view()
            return v ? v.keyItems().find(item => item.keyId === keyId) : undefined
        }

        function clickKey(keyId) {
            tryVerify(() => keyItem(keyId) !== undefined, 5000, "key " + keyId)
            const v = view()
            const key = keyItem(keyId)
            const p = key.mapToItem(v, key.width / 2, key.height / 2)
            mouseMove(v, p.x, p.y)
            mouseClick(v, p.x, p.y)
        }

        function create(panel) {
            const before = panel.listCount
            const button = panel.hasActions ? findChild(findChild(panel, "actionsContentLoader"), "createButton")
                                            : findChild(findChild(panel, "actionsDefaultContent"), "createButton")
            verify(button && button.visible, "the create button")
            // Apart by more than the double-click interval from the click before.
            mouseMove(button)
            wait(500)
            mouseClick(button)
            tryCompare(panel, "listCount", before + 1)
            tryCompare(panel, "hasSelectedAction", true)
        }

        function test_bindAndMapAUserKey() {
            const panel = open()
            verify(findChild(panel, "actionsDefaultContent").visible)
            create(panel)
            compare(panel.boundKey, DeviceKeys.Key_Unknown)

            // The device view binds the selected user key.
            clickKey(DeviceKeys.Key_W)
            tryCompare(panel, "boundKey", DeviceKeys.Key_W)
            compare(Array.from(panel.lockedKeys), [DeviceKeys.Key_W])

            // A second user key cannot take a key already taken.
            create(panel)
            tryCompare(view(), "lockedKeys", [DeviceKeys.Key_W])
            clickKey(DeviceKeys.Key_W)
            wait(50)
            compare(panel.boundKey, DeviceKeys.Key_Unknown)
            clickKey(DeviceKeys.Key_Q)
            tryCompare(panel, "boundKey", DeviceKeys.Key_Q)

            // Mapped through the "Keyboard key" field and a key pressed on the keyboard.
            const field = findChild(panel, "keyboardKeyField")
            verify(field.visible)
            field.forceActiveFocus()
            ActionsRig.pressKey(DeviceKeys.Key_B)
            tryCompare(field, "text", "B")
            const k = ActionsRig.keyIndexOf(DeviceKeys.Key_Q)
            verify(k >= 0)
            tryVerify(() => ActionsRig.mapping(3 * k, 3) === "200005", 3000, "Key_B at 3·k")
        }

        function test_recordAMacroFromTheKeyboard() {
            const panel = open()
            create(panel)
            clickKey(DeviceKeys.Key_E)
            tryCompare(panel, "boundKey", DeviceKeys.Key_E)
            mouseClick(findChild(panel, "typeButton_Macro"))
            const macroPage = findChild(panel, "macroPage")
            tryVerify(() => macroPage.visible)
            const editor = findChild(panel, "actionsEditor")
            const table = editor.tableModel
            wait(300) // the type change has reached the keyboard
            const writesBefore = ActionsRig.writeCount()

            const record = findChild(panel, "MacroRecordingSwitch")
            verify(record.enabled)
            mouseClick(record)
            tryCompare(ZelGlobals, "macroRecordingOrEditing", true)
            verify(!findChild(content.sideBar, "tab_keys").enabled)
            verify(!findChild(panel, "actionsList").enabled)
            verify(!findChild(panel, "typeButtons").enabled)

            ActionsRig.pressKey(DeviceKeys.Key_A)
            ActionsRig.pressKey(DeviceKeys.Key_S)
            tryCompare(table, "keySequenceSize", 4)
            compare(table.data(table.index(0, MacroTableModel.Key)), "↓  A")
            compare(table.data(table.index(3, MacroTableModel.Key)), "↑  S")
            wait(200)
            compare(ActionsRig.writeCount(), writesBefore, "nothing is written while recording")

            mouseClick(record)
            tryCompare(ZelGlobals, "macroRecordingOrEditing", false)
            // The macro table and the key's entry reach the keyboard.
            tryVerify(() => ActionsRig.macros(0, 16) !== "aa55" + "0".repeat(28), 3000)
            const k = ActionsRig.keyIndexOf(DeviceKeys.Key_E)
            tryVerify(() => ActionsRig.mapping(3 * k, 3) !== "2000" + (k + 4).toString(16).padStart(2, "0")
                            && ActionsRig.mapping(3 * k, 3) !== "000000", 3000)
            compare(table.keySequenceSize, 4)
        }

        // While recording, the keyboard types into the macro alone: Tab,
        // Enter, Space and Escape neither move the focus nor press the
        // editor's buttons (Clear, Copy, the recording button) nor stop the
        // recording; started from the keyboard too.
        function test_keysWhileRecordingWorkNoControl() {
            const panel = open()
            create(panel)
            clickKey(DeviceKeys.Key_Y)
            tryCompare(panel, "boundKey", DeviceKeys.Key_Y)
            mouseClick(findChild(panel, "typeButton_Macro"))
            const editor = findChild(panel, "actionsEditor")
            const table = editor.tableModel
            const record = findChild(panel, "MacroRecordingSwitch")
            tryVerify(() => record.enabled)
            const sink = findChild(panel, "macroKeySink")
            verify(sink)

            mouseClick(record)
            tryCompare(table, "recording", true)
            verify(sink.activeFocus, "the keyboard types into the macro")
            ActionsRig.pressKey(DeviceKeys.Key_X)
            tryCompare(table, "keySequenceSize", 2)
            for (const key of [Qt.Key_Tab, Qt.Key_Return, Qt.Key_Space, Qt.Key_Escape, Qt.Key_Backtab,
                               Qt.Key_Enter, Qt.Key_Tab, Qt.Key_Return]) {
                keyClick(key)
                wait(20)
                verify(table.recording, "still recording after key " + key)
                verify(sink.activeFocus, "the focus stays in the macro after key " + key)
                compare(table.keySequenceSize, 2, "no button pressed by key " + key)
            }
            mouseClick(record)
            tryCompare(table, "recording", false)
            verify(record.activeFocus, "the keyboard is back on the recording button")

            // Started with Space from the keyboard: its release neither stops
            // the recording nor reaches a button.
            keyClick(Qt.Key_Space)
            tryCompare(table, "recording", true)
            verify(sink.activeFocus)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            verify(table.recording)
            compare(table.keySequenceSize, 2)
            mouseClick(record)
            tryCompare(table, "recording", false)
        }

        function test_hardwareProfileChangeStopsRecording() {
            const panel = open()
            create(panel)
            clickKey(DeviceKeys.Key_R)
            mouseClick(findChild(panel, "typeButton_Macro"))
            const record = findChild(panel, "MacroRecordingSwitch")
            tryVerify(() => record.enabled)
            mouseClick(record)
            tryCompare(ZelGlobals, "macroRecordingOrEditing", true)
            ActionsRig.switchHwProfile(1)
            tryCompare(ZelGlobals, "macroRecordingOrEditing", false, 3000)
            verify(findChild(panel, "MacroRecordingSwitch") === null || !findChild(panel, "actionsEditor").tableModel.recording)
        }

        function test_textIsCutAndMediaListFollowsTheFeature() {
            const panel = open()
            create(panel)
            clickKey(DeviceKeys.Key_T)
            mouseClick(findChild(panel, "typeButton_Text"))
            const area = findChild(panel, "textArea")
            tryVerify(() => area.visible)
            area.text = "x".repeat(1500)
            compare(area.text.length, 1000)
            // A character beyond the basic plane across the limit goes whole.
            area.text = "x".repeat(999) + "\uD83D\uDE00" + "y"
            compare(area.text, "x".repeat(999))

            mouseClick(findChild(panel, "typeButton_Funcs"))
            const editor = findChild(panel, "actionsEditor")
            const media = editor.mediaChoices
            // The K75 can disable keys and has a knob.
            compare(media[0], DeviceKeys.Disabled)
            compare(media[media.length - 1], DeviceKeys.Knob_SwitchScreen)
            verify(media.indexOf(DeviceKeys.Mail) < 0)
        }
    }
}
