import QtQuick 2.15
import CppTypes 1.0
import Global 1.0
import Widgets 1.0

// The pages of the user-key editor: a keyboard key map, a mouse button map,
// a macro with an unreleased press (the gaming-brand check on), a text and a
// media function.
Rectangle {
    width: 960
    height: 880
    color: ZelColor.sideMenu2

    // What the editor reads of an action feature.
    component Feature: QtObject {
        property bool hasTextActions: true
        property bool canDisableKeys: true
        property bool hasKnobMediaButton: false
        property bool writeEnabled: true
    }

    Grid {
        x: 30
        y: 30
        columns: 3
        columnSpacing: 30
        rowSpacing: 40

        ActionsEditor {
            width: 261
            feature: Feature {}
            hasAction: true
            actionType: ActionParameters.Map
            mappedKey: DeviceKeys.Key_F4
            macrosAvailable: true
        }
        ActionsEditor {
            width: 261
            feature: Feature { hasTextActions: false }
            isMouse: true
            hasAction: true
            actionType: ActionParameters.Map
            mappedKey: DeviceKeys.MouseBackButton
            macrosAvailable: true
        }
        ActionsEditor {
            id: macro
            width: 261
            feature: Feature {}
            hasAction: false
            actionType: ActionParameters.Macro
            macrosAvailable: true
            macroCommandsAvailable: 120
            // After the editor has shown its (absent) action's macro.
            Component.onCompleted: Qt.callLater(fill)
            function fill() {
                tableModel.fixedTimeEnabled = true
                tableModel.delay = 35
                tableModel.append(ActionParameters.KeyPress, DeviceKeys.Key_LeftCtrl)
                tableModel.append(ActionParameters.KeyPress, DeviceKeys.Key_C)
                tableModel.append(ActionParameters.KeyRelease, DeviceKeys.Key_C)
                tableModel.append(ActionParameters.KeyPress, DeviceKeys.Key_V)
                tableModel.append(ActionParameters.KeyRelease, DeviceKeys.Key_V)
                tableModel.selectedRow = 1
                // The check runs on the rows there are.
                tableModel.enableEventsCheck = true
            }
        }
        ActionsEditor {
            width: 261
            feature: Feature {}
            hasAction: true
            actionType: ActionParameters.Text
            assignedText: "Kind regards,\nthe support team"
            macrosAvailable: true
        }
        ActionsEditor {
            width: 261
            feature: Feature { hasKnobMediaButton: true }
            hasAction: true
            actionType: ActionParameters.Media
            mediaKey: DeviceKeys.VolumeIncrease
            macrosAvailable: true
        }
    }
}
