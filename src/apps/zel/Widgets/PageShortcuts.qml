import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15
import Global 1.0
import Controls 1.0
import CppTypes 1.0
import QmlTools 1.0

// The settings page of the two profile-switch shortcuts.
Item {
    id: root

    readonly property int columnWidth: 300
    readonly property alias backInput: backInput
    readonly property alias forwardInput: forwardInput

    function finishShortcutEditing() {
        ShortcutController.recordBack(false)
        ShortcutController.recordForward(false)
        const focused = backInput.activeFocus ? backInput : forwardInput.activeFocus ? forwardInput : null
        if (!focused)
            return
        // A hidden page has no focus chain to walk.
        if (!root.visible) {
            focused.focus = false
            return
        }
        let next = focused.nextItemInFocusChain(true)
        if (!next || next === backInput || next === forwardInput)
            next = root
        next.forceActiveFocus()
    }

    implicitWidth: 400
    implicitHeight: column.implicitHeight

    onVisibleChanged: {
        if (!visible)
            finishShortcutEditing()
    }

    // The key names follow the selected device's layout.
    FeatureAccessor {
        id: deviceInfo
        controller: DevicesListModel.selectedDevice
        featureName: "IDeviceInfo"
    }
    Binding {
        target: ShortcutController
        property: "currentKeyboardLayout"
        value: deviceInfo.feature ? deviceInfo.feature.getKeysLayout(deviceInfo.feature.selectedLayout)
                                  : DeviceKeys.Layout.Default
        restoreMode: Binding.RestoreBindingOrValue
    }

    Connections {
        target: ShortcutController
        function onSequenceBackValidChanged() {
            if (ShortcutController.sequenceBackValid && backInput.activeFocus)
                root.finishShortcutEditing()
        }
        function onSequenceForwardValidChanged() {
            if (ShortcutController.sequenceForwardValid && forwardInput.activeFocus)
                root.finishShortcutEditing()
        }
    }

    // A press outside both inputs ends the editing and goes on to what lies below.
    MouseArea {
        anchors.fill: parent
        z: 10
        propagateComposedEvents: true
        onPressed: {
            const inBack = backInput.contains(mapToItem(backInput, mouse.x, mouse.y))
            const inForward = forwardInput.contains(mapToItem(forwardInput, mouse.x, mouse.y))
            if (!inBack && !inForward && (backInput.activeFocus || forwardInput.activeFocus))
                root.finishShortcutEditing()
            mouse.accepted = false
        }
    }

    // Centred in the page area like the other settings pages; the dialog
    // adds no margins of its own.
    Column {
        id: column
        anchors.centerIn: parent
        width: root.columnWidth
        spacing: 15

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Shortcuts")
            font: ZelFont.largeRegular
            color: ZelColor.secondaryGrey
        }
        Text {
            width: root.columnWidth
            text: qsTr("Create shortcuts to switch between your profiles via the keyboard.")
            font: ZelFont.mediumRegular
            color: ZelColor.secondaryGrey
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
        Row {
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Profile Shortcuts")
                font: ZelFont.largeRegular
                color: ZelColor.secondaryGrey
            }
            TintedImage {
                id: info
                objectName: "shortcutsInfo"
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                sourceSize: Qt.size(32, 32)
                source: "qrc:/infoCircle.svg"
                color: ZelColor.secondaryGrey

                HoverHandler {
                    id: infoHover
                }
                ZelToolTip {
                    text: qsTr("Press at least one modifier and one character key\non the keyboard to create a shortcut.")
                    timeout: 0
                    visible: infoHover.hovered
                }
            }
        }
        // XWayland sees no keys typed into native Wayland programs.
        ZelSessionNotice {
            objectName: "shortcutsWaylandNotice"
            width: root.columnWidth
            visible: DesktopSession.wayland
            text: qsTr("On Wayland, shortcuts work only in XWayland programs (most games).")
        }
        Text {
            text: qsTr("Previous Profile")
            font: ZelFont.mediumRegular
            color: ZelColor.secondaryGrey
        }
        ZelShortcutInput {
            id: backInput
            objectName: "shortcutBack"
            width: root.columnWidth
            text: ShortcutController.sequenceBack
            combinationValid: ShortcutController.sequenceBackValid
            placeholderFirstKey: DeviceKeys.Key.Key_LeftCtrl
            placeholderSecondKey: DeviceKeys.Key.Key_Up
            onClear: ShortcutController.clearBack()
            onEditing: ShortcutController.recordBack(edit)
        }
        Text {
            text: qsTr("Next Profile")
            font: ZelFont.mediumRegular
            color: ZelColor.secondaryGrey
        }
        ZelShortcutInput {
            id: forwardInput
            objectName: "shortcutForward"
            width: root.columnWidth
            text: ShortcutController.sequenceForward
            combinationValid: ShortcutController.sequenceForwardValid
            placeholderFirstKey: DeviceKeys.Key.Key_LeftCtrl
            placeholderSecondKey: DeviceKeys.Key.Key_Down
            onClear: ShortcutController.clearForward()
            onEditing: ShortcutController.recordForward(edit)
        }
        Text {
            width: root.columnWidth
            text: qsTr("Please note, that the selected shortcuts will keep this function across all your software while Zelmar is running")
            font: ZelFont.smallRegular
            color: ZelColor.secondaryGrey
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }
    }
}
