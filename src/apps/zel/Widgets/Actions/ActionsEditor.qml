import QtQuick 2.15
import QtQml 2.15
import QtQuick.Templates 2.15 as T
import CppTypes 1.0
import QmlTools 1.0
import "../DevicePanel"
import Controls 1.0
import Global 1.0

// The editor of the selected user key: its type, and the page of that type
// (the key or button it maps to, its macro, its text or its media function).
// It shows the row's values and asks for changes through its signals. The
// pages of every offered type exist as long as the editor does.
Item {
    id: root

    required property QtObject feature
    // The selected device (weak reference), for the features the editor listens to.
    property var controller: null
    property bool isMouse: false
    property bool macrosAvailable: false
    property int keysLayout: 0
    property bool hasAction: false

    // The selected row's values.
    property int actionType: ActionParameters.Map
    property int macroCommandsAvailable: 0
    property string assignedText: ""
    property int mappedKey: DeviceKeys.Key_Unknown
    property int mediaKey: 0
    property var keySequence

    signal typeRequested(int type)
    signal assignedTextRequested(string text)
    signal mappedKeyRequested(int key)
    signal mediaKeyRequested(int key)
    signal keySequenceRequested(var sequence)

    // ActionData::kMaxTextLength: a stored or imported text is held to it as well.
    readonly property int maxTextLength: 1000
    readonly property QtObject eventsMonitor: eventsAccessor.feature
    readonly property QtObject hwProfiles: hwProfilesAccessor.feature
    // The gaming-brand behaviour: only that brand's mice carry this feature.
    readonly property bool isBrask: braskAccessor.feature !== null
    readonly property bool hasPairing: pairingAccessor.feature !== null
    readonly property alias tableModel: tableModel
    readonly property bool recordingAvailable: macrosAvailable && macroCommandsAvailable > 0
    readonly property bool macroTypeBlocked: actionType !== ActionParameters.Macro
                                             && (isBrask ? !macrosAvailable
                                                         : tableModel.keySequenceSize > macroCommandsAvailable)
    readonly property var typeChoices: {
        const choices = [{ type: ActionParameters.Map, text: qsTr("Map"), name: "Map" },
                         { type: ActionParameters.Macro, text: qsTr("Macro"), name: "Macro" }]
        if (feature && feature.hasTextActions)
            choices.push({ type: ActionParameters.Text, text: qsTr("Text"), name: "Text" })
        choices.push({ type: ActionParameters.Media, text: qsTr("Funcs"), name: "Funcs" })
        return choices
    }
    readonly property var mouseChoices: {
        const choices = [
            { key: DeviceKeys.MouseLeftButton, text: qsTr("Left Key") },
            { key: DeviceKeys.MouseMiddleButton, text: qsTr("Middle Key") },
            { key: DeviceKeys.MouseRightButton, text: qsTr("Right Key") },
            { key: DeviceKeys.MouseForwardButton, text: qsTr("Key 5 (Forward)") },
            { key: DeviceKeys.MouseBackButton, text: qsTr("Key 4 (Back)") }
        ]
        if (isBrask) {
            if (!hasPairing)
                choices.push({ key: DeviceKeys.MouseTaskButton, text: qsTr("Profile Key") })
        } else {
            choices.push({ key: DeviceKeys.MouseDPIButton, text: qsTr("DPI Key") })
        }
        return choices
    }
    readonly property var mediaChoices: {
        const all = [DeviceKeys.Disabled, DeviceKeys.BrowserHome, DeviceKeys.BrowserRefresh, DeviceKeys.BrowserStop,
                     DeviceKeys.BrowserBack, DeviceKeys.BrowserForward, DeviceKeys.BrowserFavorite,
                     DeviceKeys.BrowserSearch, DeviceKeys.MediaPlayer, DeviceKeys.PlayStop, DeviceKeys.StopPlaying,
                     DeviceKeys.Previous, DeviceKeys.Next, DeviceKeys.VolumeDecrease, DeviceKeys.VolumeIncrease,
                     DeviceKeys.Mute, DeviceKeys.MyPC, DeviceKeys.Calculator, DeviceKeys.Knob_SwitchScreen]
        return all.filter(key => (key !== DeviceKeys.Disabled || (feature && feature.canDisableKeys))
                                 && (key !== DeviceKeys.Knob_SwitchScreen || (feature && feature.hasKnobMediaButton)))
    }

    function translateKey(key) {
        return qsTranslate("TranslationKeys", DeviceKeysTools.keyToText(key, keysLayout))
    }
    function translateMediaKey(key) {
        return qsTranslate("TranslationKeys", DeviceKeysTools.mediaKeyToText(key, keysLayout))
    }

    function stopRecordingAndEditing() {
        tableModel.recording = false
        tableModel.editing = false
    }

    implicitHeight: column.implicitHeight

    PanelFeature { id: eventsAccessor; device: root.controller; featureName: "IEventsMonitor" }
    PanelFeature { id: hwProfilesAccessor; device: root.controller; featureName: "IHwProfiles" }
    PanelFeature { id: pairingAccessor; device: root.controller; featureName: "IPairing" }
    PanelFeature { id: braskAccessor; device: root.controller; featureName: "ActionConfiguration_Brask" }

    MacroTableModel {
        id: tableModel
        enableEventsCheck: root.isBrask
        deviceKeysLayout: root.keysLayout
        // The row's macro into the table; the table's changes back into the row.
        property bool syncing: false
        // One write per change: a recorded event changes the rows twice (the
        // previous row's delay, then the new row).
        onKeySequenceChanged: {
            if (!syncing && root.hasAction)
                Qt.callLater(root.sendKeySequence)
        }
    }
    function sendKeySequence() {
        if (root.hasAction && !tableModel.holds(root.keySequence))
            root.keySequenceRequested(tableModel.keySequence)
    }
    function showKeySequence() {
        tableModel.syncing = true
        if (root.keySequence !== undefined)
            tableModel.keySequence = root.keySequence
        else
            tableModel.removeAll()
        tableModel.syncing = false
    }
    onKeySequenceChanged: showKeySequence()
    Component.onCompleted: showKeySequence()

    // Nothing reaches the device while a macro is recorded or edited; the
    // feature writes the actions again when writing is switched back on.
    Binding {
        target: ZelGlobals
        property: "macroRecordingOrEditing"
        value: tableModel.recording || tableModel.editing
        restoreMode: Binding.RestoreNone
    }
    Binding {
        target: root.feature
        property: "writeEnabled"
        when: root.feature !== null && root.feature.writeEnabled !== undefined
        value: !ZelGlobals.macroRecordingOrEditing
        restoreMode: Binding.RestoreNone
    }
    Component.onDestruction: {
        stopRecordingAndEditing()
        ZelGlobals.macroRecordingOrEditing = false
        if (root.feature && root.feature.writeEnabled === false)
            root.feature.writeEnabled = true
    }

    onRecordingAvailableChanged: {
        if (!recordingAvailable)
            tableModel.recording = false
    }
    onControllerChanged: stopRecordingAndEditing()
    Connections {
        target: root.hwProfiles
        ignoreUnknownSignals: true
        function onCurrentIndexChanged() { root.stopRecordingAndEditing() }
    }

    // Key and button events of the device: the mapped key while the key field
    // has the focus, the macro's events while recording or editing.
    function acceptsKey(key) {
        return key !== DeviceKeys.Key_Fn && (isBrask || !DeviceKeysTools.isMediaKey(key))
    }
    function takeMacroEvent(event, key) {
        if (tableModel.recording)
            tableModel.append(event, key)
        else if (tableModel.editing)
            tableModel.editKey(tableModel.selectedRow, key)
    }
    Connections {
        target: root.eventsMonitor
        ignoreUnknownSignals: true
        function onKeyPressRelease(event, key) {
            if (root.actionType === ActionParameters.Map && keyField.activeFocus) {
                if (key !== DeviceKeys.Key_Fn && !DeviceKeysTools.isMediaKey(key))
                    root.mappedKeyRequested(key)
                return
            }
            if (root.acceptsKey(key))
                root.takeMacroEvent(event, key)
        }
        function onMousePressRelease(event, key) {
            if (tableModel.mouseKeysEnabled)
                root.takeMacroEvent(event, key)
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 16

        Row {
            objectName: "typeButtons"
            spacing: 8
            enabled: !ZelGlobals.macroRecordingOrEditing

            Repeater {
                model: root.typeChoices

                // The wrapper keeps the pointer's hover while its button is disabled.
                Item {
                    required property var modelData
                    implicitWidth: 57
                    implicitHeight: 24

                    ZelButton {
                        id: typeButton
                        objectName: "typeButton_" + parent.modelData.name
                        anchors.fill: parent
                        padding: 2
                        leftPadding: 4
                        rightPadding: 4
                        rounded: true
                        font: ZelFont.smallRegular
                        text: parent.modelData.text
                        highlighted: root.actionType === parent.modelData.type
                        enabled: parent.modelData.type !== ActionParameters.Macro || !root.macroTypeBlocked
                        onClicked: {
                            if (root.actionType !== parent.modelData.type)
                                root.typeRequested(parent.modelData.type)
                        }
                    }
                    HoverHandler { id: typeHover }
                    ZelToolTip {
                        text: qsTr("You've run out of space on your device. To continue, please delete some Actions or Macros.")
                        visible: !typeButton.enabled && typeHover.hovered
                    }
                }
            }
        }

        // ---- Map
        Column {
            objectName: "mapPage"
            width: parent.width
            spacing: 12
            visible: root.actionType === ActionParameters.Map

            ZelLabel {
                text: qsTr("Please define one of the available keys")
                color: ZelColor.secondaryGrey
            }
            Column {
                spacing: 6
                visible: !root.isMouse || root.isBrask

                ZelLabel {
                    text: qsTr("Keyboard key")
                }
                ZelTextField {
                    id: keyField
                    objectName: "keyboardKeyField"
                    width: 200
                    readOnly: true
                    text: DeviceKeysTools.isMouseButton(root.mappedKey) || root.mappedKey === DeviceKeys.Key_Unknown
                          ? "" : root.translateKey(root.mappedKey)
                    Keys.onPressed: (event) => { event.accepted = true }
                }
            }
            Column {
                width: parent.width
                spacing: 6
                visible: root.isMouse

                ZelLabel {
                    text: qsTr("Mouse button")
                }
                // Two columns within the page: a longer name wraps.
                Grid {
                    id: mouseButtons
                    objectName: "mouseButtons"
                    columns: 2
                    columnSpacing: 16
                    rowSpacing: 6

                    Repeater {
                        model: root.mouseChoices

                        ZelRadioButton {
                            required property var modelData
                            objectName: "mouseChoice_" + modelData.key
                            width: Math.min(implicitWidth, Math.floor((mouseButtons.parent.width
                                                                       - mouseButtons.columnSpacing) / 2))
                            text: modelData.text
                            checked: root.mappedKey === modelData.key
                            onToggled: root.mappedKeyRequested(modelData.key)
                        }
                    }
                }
            }
        }

        // ---- Macro
        Column {
            objectName: "macroPage"
            width: parent.width
            spacing: 10
            visible: root.actionType === ActionParameters.Macro

            MacroEditor {
                id: macroEditor
                width: 260
                height: 230
                model: tableModel
                recordingAvailable: root.recordingAvailable
            }
            // The keyboard types into the macro alone while it records.
            ZelLabel {
                objectName: "recordingHint"
                width: parent.width
                visible: tableModel.recording
                wrapMode: Text.WordWrap
                font: ZelFont.smallRegular
                color: ZelColor.secondaryGrey
                text: qsTr("Every key you press goes into the macro until you click \"%1\".")
                      .arg(qsTranslate("ZelMacroRecordingButton", "Stop Recording"))
            }
            ZelLabel {
                objectName: "unclosedWarning"
                visible: tableModel.enableEventsCheck && tableModel.hasUnclosedEvents
                text: qsTr("Unreleased buttons detected, this may\ncause infinite key presses")
                color: ZelColor.mainSelected
            }
            Column {
                spacing: 8
                enabled: !ZelGlobals.macroRecordingOrEditing

                ZelLabel {
                    text: qsTr("Recording Settings")
                    font: ZelFont.mediumBold
                }
                Row {
                    spacing: 8

                    ZelCheckBox {
                        objectName: "fixedTimeCheck"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Fixed Time")
                        checked: tableModel.fixedTimeEnabled
                        onToggled: tableModel.fixedTimeEnabled = checked
                    }
                    ZelSpinBox {
                        objectName: "fixedTimeField"
                        anchors.verticalCenter: parent.verticalCenter
                        from: 0
                        to: 99999
                        value: tableModel.delay
                        onValueModified: tableModel.delay = value
                        unitText: qsTr("ms")
                    }
                }
                ZelCheckBox {
                    objectName: "mouseKeysCheck"
                    text: qsTr("Mouse Basic Keys")
                    visible: root.eventsMonitor !== null && root.eventsMonitor.enabledMouseEvents === true
                    checked: tableModel.mouseKeysEnabled
                    onToggled: tableModel.mouseKeysEnabled = checked
                }
            }
        }

        // ---- Text
        // Without the kernel virtual keyboard, XTest reaches XWayland programs alone.
        ZelSessionNotice {
            objectName: "textWaylandNotice"
            width: parent.width
            visible: root.actionType === ActionParameters.Text && DesktopSession.wayland
                     && !DesktopSession.typingReachesEveryProgram
            text: qsTr("On Wayland, text goes only into XWayland programs (most games).")
        }
        Flickable {
            id: textPage
            objectName: "textPage"
            width: parent.width
            height: 319
            visible: root.actionType === ActionParameters.Text
            clip: true
            contentHeight: textArea.height
            boundsBehavior: Flickable.StopAtBounds

            ZelTextArea {
                id: textArea
                objectName: "textArea"
                width: textPage.width
                height: Math.max(textPage.height, implicitHeight)
                text: root.assignedText
                background: Rectangle {
                    color: ZelColor.background
                    border.width: 1
                    border.color: textArea.activeFocus ? ZelColor.mainSelected : ZelColor.defaultGrey
                    radius: 4
                }
                onTextChanged: {
                    if (length <= root.maxTextLength)
                        return
                    // Never between the two halves of a character beyond the basic plane.
                    const lastUnit = text.charCodeAt(root.maxTextLength - 1)
                    const highSurrogate = lastUnit >= 0xD800 && lastUnit <= 0xDBFF
                    text = text.substring(0, highSurrogate ? root.maxTextLength - 1 : root.maxTextLength)
                }
                onActiveFocusChanged: {
                    if (!activeFocus && text !== root.assignedText)
                        root.assignedTextRequested(text)
                }
                Keys.onEscapePressed: nextItemInFocusChain(true).forceActiveFocus()
            }
            T.ScrollBar.vertical: T.ScrollBar {
                width: 6
                visible: size < 1.0
                contentItem: Rectangle { radius: 3; color: ZelColor.itemGrey }
            }
        }

        // ---- Funcs
        ZelComboBox {
            id: mediaBox
            objectName: "mediaBox"
            width: parent.width
            visible: root.actionType === ActionParameters.Media
            model: root.mediaChoices
            translationFunc: (key) => root.translateMediaKey(key)
            displayText: root.translateMediaKey(root.mediaKey)
            currentIndex: root.mediaChoices.indexOf(root.mediaKey)
            onActivated: (index) => root.mediaKeyRequested(root.mediaChoices[index])
        }
    }
}
