import QtQuick 2.15
import QtTest 1.15
import CppTypes 1.0
import Global 1.0
import Widgets 1.0

// The editor's gaming-brand behaviour, switched on by a feature named
// "ActionConfiguration_Brask" (stand-ins from ActionsPanelRig.cpp): the
// unclosed-events check, the "Macro" button rule and the sixth mouse choice.
Item {
    id: scene
    width: 600
    height: 800

    Component {
        id: editorComponent
        ActionsEditor {
            width: 300
            hasAction: true
            isMouse: true
        }
    }

    TestCase {
        name: "ActionsEditorBrand"
        when: windowShown

        function cleanup() {
            wait(0)
            ZelGlobals.macroRecordingOrEditing = false
            ActionsRig.reset()
        }

        function editor(withPairing, roomForMacros, properties) {
            const device = ActionsRig.braskMouse(withPairing, roomForMacros)
            const props = Object.assign({ feature: ActionsRig.braskFeature(), controller: device }, properties || {})
            const item = createTemporaryObject(editorComponent, scene, props)
            verify(item)
            tryVerify(() => item.isBrask)
            return item
        }

        function choiceTexts(item) {
            return item.mouseChoices.map(choice => choice.text)
        }

        function test_sixthMouseChoice() {
            let item = editor(false, true, { actionType: ActionParameters.Map })
            compare(choiceTexts(item)[5], "Profile Key")
            verify(findChild(item, "mouseChoice_" + DeviceKeys.MouseTaskButton).visible)
            // On a mouse with a pairing feature there is no sixth choice.
            item.destroy()
            item = editor(true, true, { actionType: ActionParameters.Map })
            tryVerify(() => item.hasPairing)
            compare(item.mouseChoices.length, 5)
            // The keyboard field is there on the gaming-brand mouse.
            verify(findChild(item, "keyboardKeyField").visible)
        }

        function test_macroButtonFollowsRoomForMacros() {
            const item = editor(false, false, { actionType: ActionParameters.Map, macrosAvailable: false })
            const macro = findChild(item, "typeButton_Macro")
            verify(!macro.enabled)
            item.macrosAvailable = true
            verify(macro.enabled)
            // Once the action is a macro, its own button stays enabled.
            item.macrosAvailable = false
            item.actionType = ActionParameters.Macro
            verify(macro.enabled)
        }

        function test_unreleasedPressesWarn() {
            const item = editor(false, true, { actionType: ActionParameters.Macro, macrosAvailable: true,
                                               macroCommandsAvailable: 40 })
            verify(item.tableModel.enableEventsCheck)
            item.tableModel.recording = true
            item.takeMacroEvent(ActionParameters.KeyPress, DeviceKeys.Key_A)
            // Media keys count on the gaming-brand mouse.
            compare(item.acceptsKey(DeviceKeys.Key_Calculator), true)
            item.tableModel.recording = false
            // The recording gave the press its release as it stopped; a
            // release deleted afterwards leaves the press flagged.
            compare(item.tableModel.keySequenceSize, 2)
            verify(!findChild(item, "unclosedWarning").visible)
            item.tableModel.remove(1)
            tryVerify(() => findChild(item, "unclosedWarning").visible)
            compare(item.tableModel.data(item.tableModel.index(0, 0), 256), true)
        }
    }
}
