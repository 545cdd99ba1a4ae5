import QtQuick 2.15
import QtQml 2.15
import QtQuick.Layouts 1.15
import QtQuick.Controls 2.15
import CppTypes 1.0
import UtilsQt 1.0
import Global 1.0
import Controls 1.0
import "DevicePanel"
import "../Screens"

// The right-hand column of the main window: the selected device's name and
// state, its hardware profiles, the operating-system layer, the haptic
// presets, the brightness or volume slider or a warning, the keyboard view or
// the picture of the current screen, and the strip of connected devices.
// The current screen sets `mode` and shares the key selection through the
// properties below.
Item {
    id: panel

    enum Mode { None, Actions, SOCD, ModTap, CustomLighting, DeviceDisplay, Haptics, Sound, EmptyActions }

    property int mode: DevicePanel.Mode.None
    property bool sideImageEnabled: false
    property QtObject deviceInfoText: null

    // Key selection for actions and SOCD.
    property int boundKey: DeviceKeys.Key_Unknown
    property var lockedKeys: []
    property bool socdSlotActive: false
    property int socdSelectedSlot: -1
    property var socdBoundKeys: []
    property int socdFirstBoundKey: DeviceKeys.Key_Unknown
    property int socdSecondBoundKey: DeviceKeys.Key_Unknown
    property var additionalLayers: []
    property int selectedLayer: 0
    property bool hasSelectedAction: false

    // Haptics.
    property int tickDistance: 0
    property int tickForce: 0
    property int tickLength: 0
    property int speedCompensation: 0
    property int tickMode: 0

    readonly property int deviceCount: strip.count

    // The services of the root context; absent in a bare engine.
    // The devices list ("DevicesListModel"), handed over by the window.
    property var devicesModel: null
    property var actionsModel: typeof ActionsModel !== "undefined" ? ActionsModel : null
    property var hapticsModel: typeof HapticsModel !== "undefined" ? HapticsModel : null
    property var pairingModule: typeof PairingModule !== "undefined" ? PairingModule : null
    // What the device strip lists: the devices list model without hidden rows.
    property var stripModel: devicesModel ? filteredDevices : null
    // Where the keyboard view shows its cursor: the main window's mouse area;
    // the view's own area while none is given.
    property Item cursorTarget: null
    // Pictures of other subsystems, loaded by URL while their mode is on.
    property url displayViewSource
    property url hapticsViewSource
    property url musicPreviewSource

    // The selected device and its features, by name; each is null while the
    // device has no such feature or it is not available.
    property var selectedDevice: devicesModel ? devicesModel.selectedDevice : null
    property QtObject controller: devicesModel && devicesModel.selectedDeviceRaw ? devicesModel.selectedDeviceRaw : null
    property QtObject deviceInfo: infoFeature.feature
    property QtObject lightings: lightingsFeature.feature
    property QtObject fwUpdate: fwUpdateFeature.feature
    property QtObject battery: batteryFeature.feature
    property QtObject sleepMode: sleepModeFeature.feature
    property QtObject pairingDongle: dongleFeature.feature
    property QtObject hwProfiles: hwProfilesFeature.feature
    property QtObject braskDeviceMode: braskModeFeature.feature
    property QtObject actionConfiguration: actionsFeature.feature
    property QtObject modTap: modTapFeature.feature
    property QtObject haptics: hapticsFeature.feature
    property QtObject specialLightColor: specialLightFeature.feature
    property QtObject musicReactive: musicReactiveFeature.feature
    property QtObject keyboardSound: soundFeature.feature
    property QtObject osSwitcher: osSwitcherFeature.feature

    readonly property int usbMode: 0
    readonly property bool dongleDisconnected: pairingDongle !== null && !pairingDongle.isConnected
    readonly property bool musicPreviewActive: musicReactive !== null && musicReactive.enabled
                                               && musicReactive.previewSupported
    readonly property bool isGenericDevice: deviceInfo !== null
                                            && deviceInfo.modelName === ZelGlobals.genericDeviceModelName
    readonly property string firmwareVersionText: controller && controller.fwVersion
                                                  ? controller.fwVersion.toString(16) : "Unspecified"
    readonly property int keysLayout: deviceInfo ? deviceInfo.getKeysLayout(deviceInfo.selectedLayout) : 0
    readonly property bool infoBoxShown: deviceInfoText !== null && deviceInfoText.deviceText !== ""
    // What a click paints a key with: the lighting's colour where its effect
    // takes one, else the brush of the lighting panel.
    readonly property color paintColor: {
        if (!lightings)
            return "#000000"
        const brush = ZelGlobals.customLightingBrush(lightings)
        if (!lightings.hasColors && brush !== undefined)
            return brush
        return lightings.color
    }
    readonly property alias keyboardView: view

    // The "KB Settings" button: opens the device settings dialog.
    signal deviceSettingsRequested()
    // Each null until it first opens.
    readonly property alias deviceSettingsDialog: deviceSettingsLoader.item
    readonly property alias firmwareUpdateDialog: firmwareUpdateLoader.item

    // The mode named as the main window names its screens' panel modes.
    function modeFromName(name) {
        const modes = {
            "Actions": DevicePanel.Mode.Actions, "SOCD": DevicePanel.Mode.SOCD,
            "ModTap": DevicePanel.Mode.ModTap, "CustomLighting": DevicePanel.Mode.CustomLighting,
            "DeviceDisplay": DevicePanel.Mode.DeviceDisplay, "Haptics": DevicePanel.Mode.Haptics,
            "Sound": DevicePanel.Mode.Sound, "EmptyActions": DevicePanel.Mode.EmptyActions
        }
        return modes[name] !== undefined ? modes[name] : DevicePanel.Mode.None
    }

    function inModes(modes) {
        return modes.indexOf(mode) >= 0
    }

    function translateKey(key, layout) {
        return qsTranslate("TranslationKeys", DeviceKeysTools.keyToText(key, layout))
    }

    function contains(list, value) {
        return list ? Array.prototype.indexOf.call(list, value) >= 0 : false
    }

    // The conflict keys of the mod-tap feature that carry an action.
    readonly property var conflictKeysWithActions: {
        if (!modTap || !actionsModel)
            return []
        const locked = actionsModel.lockedKeys
        return Array.prototype.filter.call(modTap.conflictKeys, key => contains(locked, key))
    }

    // ---- the keyboard view's clicks and rectangles

    function setSelection(keys) {
        if (mode === DevicePanel.Mode.Actions)
            boundKey = keys.length > 0 ? keys[0] : DeviceKeys.Key_Unknown
        else
            view.selectedKeys = keys
    }

    // Each key shows the colour it has on the keyboard. Unpainting (Ctrl or
    // Alt held) writes black: the key is off and shows dark. A key never
    // painted keeps its default custom colour (white unless the model's
    // defaults say otherwise) and is lit: the light grey it shows is that
    // white over the keyboard's picture, a state of its own and not a look
    // for "no colour".
    function paintKeys(keyIndexes, color) {
        if (!lightings)
            return
        const colors = Array.prototype.slice.call(view.lightingKeysColors)
        let changed = false
        for (const keyIndex of keyIndexes) {
            if (keyIndex < 0 || keyIndex >= colors.length || Qt.colorEqual(colors[keyIndex], color))
                continue
            colors[keyIndex] = color
            changed = true
        }
        if (changed)
            lightings.customColors = colors
    }

    function onKeyClicked(keyId, keyIndex) {
        if (mode === DevicePanel.Mode.None)
            return
        if (mode === DevicePanel.Mode.SOCD) {
            if (!socdSlotActive)
                return
            const current = socdSelectedSlot === 0 ? socdFirstBoundKey
                          : socdSelectedSlot === 1 ? socdSecondBoundKey : DeviceKeys.Key_Unknown
            if (keyId !== current && contains(view.lockedKeys, keyId))
                return
            // Deferred: the locked keys follow the bound keys.
            const slot = socdSelectedSlot
            Qt.callLater(() => {
                if (slot === 0)
                    socdFirstBoundKey = keyId
                else if (slot === 1)
                    socdSecondBoundKey = keyId
            })
            return
        }
        const selected = Array.prototype.slice.call(view.selectedKeys)
        const at = selected.indexOf(keyId)
        if (view.allowMultiselection) {
            if (at >= 0)
                selected.splice(at, 1)
            else
                selected.push(keyId)
            setSelection(selected)
        } else if (at >= 0) {
            setSelection([])
        } else if (!contains(view.lockedKeys, keyId)) {
            setSelection([keyId])
        }
        if (mode === DevicePanel.Mode.CustomLighting) {
            paintKeys([keyIndex], view.unselectHeld ? "#000000" : paintColor)
        }
    }

    function onKeysSelected(isPositive, keys) {
        if (mode === DevicePanel.Mode.None)
            return
        if (view.allowMultiselection) {
            const selected = Array.prototype.slice.call(view.selectedKeys)
            for (const key of keys) {
                const at = selected.indexOf(key.keyId)
                if (at >= 0)
                    selected.splice(at, 1)
                else
                    selected.push(key.keyId)
            }
            setSelection(selected)
        }
        if (mode === DevicePanel.Mode.CustomLighting)
            paintKeys(keys.map(key => key.keyIndex), isPositive ? paintColor : "#000000")
    }

    // The picture of the keyboard view, set rather than bound: as a binding
    // it was reported as a loop by the engine while the view was built.
    function updateViewPicture() {
        let picture = ""
        if (deviceInfo) {
            if (sideImageEnabled && QmlUtils.isImageUrl(deviceInfo.sideModelPicture))
                picture = deviceInfo.sideModelPicture
            else if (!inModes([DevicePanel.Mode.Actions, DevicePanel.Mode.SOCD, DevicePanel.Mode.ModTap])
                     && QmlUtils.isImageUrl(deviceInfo.lightingsPicture))
                picture = deviceInfo.lightingsPicture
            else
                picture = deviceInfo.modelPicture
        }
        view.deviceImage = picture
    }

    onDeviceInfoChanged: updateViewPicture()
    onSideImageEnabledChanged: updateViewPicture()
    Component.onCompleted: updateViewPicture()
    Connections {
        target: panel.deviceInfo
        ignoreUnknownSignals: true
        function onModelPictureChanged() { panel.updateViewPicture() }
    }

    // A selection belongs to the screen that made it: only User Keys and
    // Vernil Step bind the view's selected and locked keys, so every other
    // screen starts without them (a key clicked on Custom lighting would
    // otherwise stay marked on the Sound page).
    onModeChanged: {
        updateViewPicture()
        if (!inModes([DevicePanel.Mode.Actions, DevicePanel.Mode.SOCD])) {
            // Later, when the panel may be gone already.
            Qt.callLater(() => {
                if (!view || inModes([DevicePanel.Mode.Actions, DevicePanel.Mode.SOCD]))
                    return
                view.selectedKeys = []
                view.lockedKeys = []
            })
        }
    }

    FilteredDevicesListModel {
        id: filteredDevices
        sourceModel: panel.devicesModel
    }

    // The device settings, and the progress of an update started from them,
    // each made when it first opens; another selected device closes both.
    FirmwareDevice {
        id: panelFirmware
        feature: panel.fwUpdate
        deviceInfo: panel.deviceInfo
        controller: panel.controller
    }
    LazyPopup {
        id: deviceSettingsLoader
        sourceComponent: DeviceSettings {
            objectName: "deviceSettings"
            parent: Overlay.overlay
            device: panel.selectedDevice
            firmwareDevice: panelFirmware
            specialLightColor: panel.specialLightColor
            pairingModule: panel.pairingModule
            onAccepted: firmwareUpdateLoader.open()
        }
    }
    // The pairing module follows the interface's selection for as long as the panel lives.
    Binding {
        target: panel.pairingModule
        property: "selectedDevice"
        value: panel.selectedDevice
        when: panel.pairingModule !== null && panel.selectedDevice !== null && panel.selectedDevice !== undefined
        restoreMode: Binding.RestoreNone
    }
    LazyPopup {
        id: firmwareUpdateLoader
        sourceComponent: FirmwareUpdate {
            objectName: "panelFirmwareUpdate"
            parent: Overlay.overlay
            device: panelFirmware
        }
    }
    onDeviceSettingsRequested: deviceSettingsLoader.open()
    onSelectedDeviceChanged: {
        deviceSettingsLoader.reject()
        firmwareUpdateLoader.reject()
    }

    PanelFeature { id: infoFeature; device: panel.selectedDevice; featureName: "IDeviceInfo" }
    PanelFeature { id: lightingsFeature; device: panel.selectedDevice; featureName: "Lightings_QmlAdapter" }
    PanelFeature { id: fwUpdateFeature; device: panel.selectedDevice; featureName: "IFwUpdate" }
    PanelFeature { id: batteryFeature; device: panel.selectedDevice; featureName: "IDeviceBattery" }
    PanelFeature { id: sleepModeFeature; device: panel.selectedDevice; featureName: "IDeviceSleepMode" }
    PanelFeature { id: dongleFeature; device: panel.selectedDevice; featureName: "IPairing_Dongle" }
    PanelFeature { id: hwProfilesFeature; device: panel.selectedDevice; featureName: "IHwProfiles" }
    PanelFeature { id: braskModeFeature; device: panel.selectedDevice; featureName: "BraskDeviceMode" }
    PanelFeature { id: actionsFeature; device: panel.selectedDevice; featureName: "IActionConfiguration" }
    PanelFeature { id: modTapFeature; device: panel.selectedDevice; featureName: "ModTap_Vorlan" }
    PanelFeature { id: hapticsFeature; device: panel.selectedDevice; featureName: "IHaptics" }
    PanelFeature { id: specialLightFeature; device: panel.selectedDevice; featureName: "SpecialLightColor_Vorlan" }
    PanelFeature { id: musicReactiveFeature; device: panel.selectedDevice; featureName: "IMusicReactive" }
    PanelFeature { id: soundFeature; device: panel.selectedDevice; featureName: "KeyboardSound_Vorlan" }
    PanelFeature { id: osSwitcherFeature; device: panel.selectedDevice; featureName: "OsSwitcher_Vorlan" }
    PanelFeature { id: displayFeature; device: panel.selectedDevice; featureName: "IDeviceDisplay" }

    ThrottledWrite {
        id: brightnessWrite
        target: panel.lightings
        property: "brightness"
        delayed: brightnessBox.slider.pressed && panel.lightings !== null && !panel.lightings.isSmoothChanging
    }
    ThrottledWrite {
        id: volumeWrite
        target: panel.keyboardSound
        property: "volume"
        delayed: true
    }

    // ---- links between the panel and the keyboard view

    Binding {
        target: view; property: "selectedKeys"; restoreMode: Binding.RestoreNone
        when: panel.mode === DevicePanel.Mode.Actions
        value: panel.boundKey === DeviceKeys.Key_Unknown ? [] : [panel.boundKey]
    }
    Binding {
        target: view; property: "selectedKeys"; restoreMode: Binding.RestoreNone
        when: panel.mode === DevicePanel.Mode.SOCD
        value: panel.socdBoundKeys
    }
    Binding {
        target: view; property: "lockedKeys"; restoreMode: Binding.RestoreNone
        when: panel.inModes([DevicePanel.Mode.Actions, DevicePanel.Mode.SOCD])
        value: Array.prototype.map.call(panel.lockedKeys, name => typeof name === "string" ? DeviceKeys[name] : name)
    }
    Binding {
        target: view; property: "cursorTarget"; restoreMode: Binding.RestoreBinding
        when: panel.cursorTarget !== null
        value: panel.cursorTarget
    }
    Binding {
        target: view; property: "selectedLayer"; restoreMode: Binding.RestoreNone
        when: panel.inModes([DevicePanel.Mode.SOCD, DevicePanel.Mode.Actions, DevicePanel.Mode.EmptyActions])
        value: panel.selectedLayer
    }
    Connections {
        target: view
        function onSelectedLayerChanged() {
            if (panel.inModes([DevicePanel.Mode.SOCD, DevicePanel.Mode.Actions, DevicePanel.Mode.EmptyActions]))
                panel.selectedLayer = view.selectedLayer
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 30
        anchors.rightMargin: 30
        anchors.bottomMargin: 30
        anchors.topMargin: 60
        spacing: 0
        enabled: !ZelGlobals.macroRecordingOrEditing

        // 1. Header
        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            Text {
                objectName: "modelName"
                text: panel.deviceInfo ? panel.deviceInfo.modelName : ""
                font: ZelFont.largeBold
                color: ZelColor.mainBlack
            }
            ZelBatteryStatus {
                objectName: "batteryStatus"
                visible: {
                    if (!panel.battery)
                        return false
                    if (panel.pairingDongle)
                        return panel.pairingDongle.isConnected
                    return panel.battery.isCharging
                }
                batteryPercentage: panel.battery ? panel.battery.batteryLevel : 0
                isCharging: panel.battery ? panel.battery.isCharging : false
                isCritical: panel.battery ? panel.battery.batteryLevelIsCritical : false
            }
            ZelAttentionTag {
                objectName: "lowBatteryTag"
                visible: panel.battery !== null && !panel.battery.isCharging
                         && panel.battery.batteryLevel <= panel.battery.lowLevel
                tooltipText: qsTr("The battery is low, your lightings are turned off!\nTo see lightings on your device connect it with USB")
            }
            Item { Layout.fillWidth: true }
            ZelButton {
                objectName: "kbSettings"
                text: qsTr("KB Settings")
                enabled: panel.deviceInfo !== null
                onClicked: panel.deviceSettingsRequested()

                ZelDotTag {
                    size: 8
                    anchors.topMargin: -3
                    anchors.rightMargin: -3
                    visible: panel.fwUpdate !== null && panel.fwUpdate.updateAvailable
                }
            }
        }

        // 2. Hardware profiles
        Item {
            objectName: "hwProfilesRow"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 340
            // 50, or what the title and the buttons need, so that the layer row
            // below (pulled up 5) never covers the buttons and stays clear of
            // them. The title's line is the font's size in every script: a
            // taller line (CJK fonts) would push everything below, the device
            // strip out of the window.
            readonly property int layerRowGap: 6
            Layout.preferredHeight: Math.max(50, hwTitle.height + 4 + 30 + (osRow.visible ? 5 + layerRowGap : 0))
            visible: panel.hwProfiles !== null
                     && !panel.inModes([DevicePanel.Mode.DeviceDisplay, DevicePanel.Mode.Haptics])

            Row {
                id: hwTitle
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6

                Text {
                    height: font.pixelSize
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("Hardware Profiles")
                    font: ZelFont.largeRegular
                    color: ZelColor.itemGrey
                }
                Rectangle {
                    objectName: "hwProfilesHint"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    radius: 8
                    color: "transparent"
                    border.width: 1
                    border.color: ZelColor.itemGrey
                    visible: panel.deviceInfo !== null && panel.deviceInfo.deviceType === DeviceInfoParameters.Keyboard
                             && panel.hwProfiles !== null && panel.hwProfiles.profilesCount > 1

                    Text {
                        anchors.centerIn: parent
                        text: "i"
                        font: ZelFont.smallRegular
                        color: ZelColor.itemGrey
                    }
                    HoverHandler { id: hintHover }
                    ZelToolTip {
                        visible: hintHover.hovered
                        text: qsTr("Press %1 + %2 to switch between HW profiles.")
                              .arg(panel.translateKey(DeviceKeys.Key_Fn, 0))
                              .arg(panel.translateKey(DeviceKeys.Key_Escape, 0))
                    }
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: hwTitle.bottom
                anchors.topMargin: 4
                spacing: 6

                Repeater {
                    model: panel.hwProfiles ? panel.hwProfiles.profilesCount : 0

                    // Stands in for the shared hardware-profile button.
                    ZelButton {
                        objectName: "hwProfile" + index
                        width: 30
                        height: 30
                        // A button's side padding leaves a round one no room for its
                        // digit, which would shrink to tiny type.
                        leftPadding: 0
                        rightPadding: 0
                        rounded: true
                        text: index + 1
                        highlighted: panel.hwProfiles !== null && panel.hwProfiles.currentIndex === index
                        enabled: panel.hwProfiles !== null && !panel.hwProfiles.indexUpdateInProgress
                                 && !ZelGlobals.macroRecordingOrEditing
                        onClicked: panel.hwProfiles.currentIndex = index
                    }
                }
            }
        }

        // 3. Operating-system layer
        Row {
            id: osRow
            objectName: "osLayerRow"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 340
            Layout.preferredHeight: 55
            Layout.topMargin: -5
            visible: hwProfilesRowVisible && panel.osSwitcher !== null
            readonly property bool hwProfilesRowVisible: panel.hwProfiles !== null
                && !panel.inModes([DevicePanel.Mode.DeviceDisplay, DevicePanel.Mode.Haptics])

            ZelLayerButton {
                objectName: "winMode"
                width: 170
                text: qsTr("Win mode")
                iconSource: "qrc:/layers/Win.svg"
                checked: panel.osSwitcher !== null && panel.osSwitcher.isMacLayerEnabled === false
                onClicked: panel.osSwitcher.isMacLayerEnabled = false
            }
            ZelLayerButton {
                objectName: "macMode"
                width: 170
                text: qsTr("Mac mode")
                iconSource: "qrc:/layers/Apple.svg"
                checked: panel.osSwitcher !== null && panel.osSwitcher.isMacLayerEnabled === true
                onClicked: panel.osSwitcher.isMacLayerEnabled = true
            }
        }

        // 4. Haptic presets
        Column {
            objectName: "hapticPresets"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 500
            Layout.preferredHeight: 50
            visible: panel.haptics !== null && panel.mode === DevicePanel.Mode.Haptics
            spacing: 4

            Text {
                text: qsTr("Haptic presets")
                font: ZelFont.largeRegular
                color: ZelColor.itemGrey
            }
            Row {
                spacing: 6
                Repeater {
                    model: panel.hapticsModel
                    ZelButton {
                        objectName: "hapticPreset" + index
                        width: 120
                        height: 24
                        rounded: true
                        font: ZelFont.smallRegular
                        text: model.name
                        highlighted: panel.haptics !== null && panel.haptics.selectedPreset === index
                        enabled: !ZelGlobals.macroRecordingOrEditing
                        onClicked: panel.haptics.selectedPreset = index
                    }
                }
            }
        }

        // 5. Slider or warning
        Item {
            objectName: "sliderRow"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 340
            Layout.preferredHeight: 90
            Layout.topMargin: osRow.visible ? -5 : 20
            visible: (panel.lightings !== null || panel.keyboardSound !== null)
                     && !panel.inModes([DevicePanel.Mode.DeviceDisplay, DevicePanel.Mode.Haptics])

            readonly property bool warningShown: panel.mode === DevicePanel.Mode.SOCD
                || (panel.inModes([DevicePanel.Mode.ModTap, DevicePanel.Mode.Actions])
                    && panel.conflictKeysWithActions.length > 0)

            ZelWarningBanner {
                objectName: "warningBanner"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                visible: parent.warningShown
                title: panel.mode === DevicePanel.Mode.SOCD ? qsTr("Ban/Kick warning") : qsTr("Warning")
                description: panel.mode === DevicePanel.Mode.SOCD
                    ? qsTr("Some games forbid Vernil Step. Turn it off to prevent being kicked or banned.")
                    : qsTr("Actions assigned to %1 will work only in \"Standard\" Mod Tap mode.")
                      .arg(panel.conflictKeysWithActions.map(key => panel.translateKey(key, panel.keysLayout)).join(", "))
            }

            Item {
                anchors.fill: parent
                visible: !parent.warningShown && panel.mode === DevicePanel.Mode.Sound

                ZelSliderBox {
                    id: volumeBox
                    objectName: "volumeBox"
                    title: qsTr("Volume")
                    needCentredTitle: false
                    boxSwitch.visible: false
                    slider.minValue: 0
                    slider.maxValue: 100
                    slider.step: 25
                    Binding {
                        target: volumeBox.slider; property: "value"; restoreMode: Binding.RestoreNone
                        when: panel.keyboardSound !== null && !volumeBox.slider.pressed && !volumeWrite.timer.running
                        value: panel.keyboardSound ? panel.keyboardSound.volume : 0
                    }
                    Connections {
                        target: volumeBox.slider
                        function onMoved() {
                            if (panel.keyboardSound && volumeBox.slider.value !== panel.keyboardSound.volume)
                                volumeWrite.write(volumeBox.slider.value)
                        }
                    }
                }
            }

            Item {
                anchors.fill: parent
                visible: !parent.warningShown && panel.mode !== DevicePanel.Mode.Sound && panel.lightings !== null

                ZelSliderBox {
                    id: brightnessBox
                    objectName: "brightnessBox"
                    title: qsTr("Brightness")
                    boxSwitch.visible: panel.lightings !== null && panel.lightings.hasLightingsEnabled
                    boxSwitch.checked: panel.lightings !== null && panel.lightings.lightingsEnabled
                    boxSwitch.onToggled: panel.lightings.lightingsEnabled = brightnessBox.boxSwitch.checked
                    slider.minValue: panel.lightings ? panel.lightings.minBrightness : 0
                    slider.maxValue: panel.lightings ? panel.lightings.maxBrightness : 100
                    slider.enabled: !(panel.lightings !== null && panel.lightings.hasLightingsEnabled
                                      && !panel.lightings.lightingsEnabled)
                    Binding {
                        target: brightnessBox.slider; property: "value"; restoreMode: Binding.RestoreNone
                        when: panel.lightings !== null && !brightnessBox.slider.pressed && !brightnessWrite.timer.running
                        value: panel.lightings ? panel.lightings.brightness : 0
                    }
                    Connections {
                        target: brightnessBox.slider
                        // Only the user's moves: another device selected shows its
                        // brightness, and that must not be written back.
                        function onMoved() {
                            if (panel.lightings && brightnessBox.slider.value !== panel.lightings.brightness)
                                brightnessWrite.write(brightnessBox.slider.value)
                        }
                    }
                }
            }
        }

        // 6. Hint of a wireless gaming-brand device off USB
        Row {
            objectName: "usbHint"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 30
            spacing: 8
            visible: panel.braskDeviceMode !== null && panel.pairingDongle === null
                     && panel.braskDeviceMode.currentMode !== panel.usbMode

            Rectangle {
                width: 16
                height: 16
                radius: 8
                color: ZelColor.mainSelected
                Text { anchors.centerIn: parent; text: "!"; color: "white"; font: ZelFont.smallRegular }
            }
            Text {
                text: qsTr("Connect the dongle or switch the device to the USB mode.")
                font: ZelFont.largeRegular
                color: ZelColor.mainSelected
            }
        }

        // 7. Filler that keeps the picture from jumping when rows appear
        Item {
            Layout.fillHeight: true
            visible: panel.braskDeviceMode !== null || panel.mode === DevicePanel.Mode.DeviceDisplay
        }

        // 8 and 9. The picture of the current screen, or the keyboard view
        Item {
            id: pictureArea
            Layout.fillWidth: true
            Layout.preferredHeight: 409
            Layout.topMargin: osRow.visible ? 0 : 15

            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 80
                active: panel.mode === DevicePanel.Mode.DeviceDisplay && panel.displayViewSource.toString() !== ""
                source: active ? panel.displayViewSource : ""
                onLoaded: {
                    if (item.feature !== undefined)
                        item.feature = Qt.binding(() => displayFeature.feature)
                }
            }
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 30
                active: panel.mode === DevicePanel.Mode.Haptics && panel.hapticsViewSource.toString() !== ""
                source: active ? panel.hapticsViewSource : ""
                onLoaded: {
                    // Within the picture's place, above the device strip.
                    item.height = Qt.binding(() => pictureArea.height - y)
                    item.haptics = Qt.binding(() => panel.haptics)
                    item.tickDistance = Qt.binding(() => panel.tickDistance)
                    item.tickForce = Qt.binding(() => panel.tickForce)
                    item.tickLength = Qt.binding(() => panel.tickLength)
                    item.speedCompensation = Qt.binding(() => panel.speedCompensation)
                    item.tickMode = Qt.binding(() => panel.tickMode)
                }
            }
            Loader {
                objectName: "modTapPicture"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 15
                active: panel.mode === DevicePanel.Mode.ModTap
                sourceComponent: Item {
                    width: 731
                    height: 409
                    Image {
                        anchors.centerIn: parent
                        width: 663
                        height: 296
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        source: ZelColor.modtapViewImagePath
                    }
                }
            }
            Loader {
                objectName: "musicPreviewLoader"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 15
                z: -1
                active: panel.musicPreviewActive && panel.musicPreviewSource.toString() !== "" && !musicProblem.visible
                source: active ? panel.musicPreviewSource : ""
                onLoaded: {
                    item.source = Qt.binding(() => panel.musicReactive)
                    item.cellSize = 16
                    item.spacing = 4
                }
            }
            // In place of a preview that would stay black.
            ZelAudioSyncProblem {
                id: musicProblem
                objectName: "musicPreviewProblem"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 60
                width: 558
                feature: panel.musicPreviewActive ? panel.musicReactive : null
            }

            DeviceView {
                id: view
                objectName: "keyboardView"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 731
                height: 409
                visible: !panel.musicPreviewActive
                         && !panel.inModes([DevicePanel.Mode.DeviceDisplay, DevicePanel.Mode.Haptics,
                                            DevicePanel.Mode.ModTap])
                active: panel.mode !== DevicePanel.Mode.None
                deviceInfo: panel.deviceInfo
                deviceImageScale: panel.deviceInfo ? panel.deviceInfo.modelPictureScale : 1.0
                deviceKeys: {
                    if (!panel.deviceInfo)
                        return null
                    const keys = panel.deviceInfo.keysInfo
                    if (panel.inModes([DevicePanel.Mode.Actions, DevicePanel.Mode.SOCD]))
                        return keys
                    return Array.prototype.filter.call(keys, key => key.customizable)
                }
                allowRectSelection: panel.mode === DevicePanel.Mode.CustomLighting
                allowMultiselection: panel.mode === DevicePanel.Mode.CustomLighting
                allowClickSelection: panel.mode === DevicePanel.Mode.CustomLighting || panel.socdSlotActive
                                     || panel.hasSelectedAction
                allowLightingColors: panel.mode === DevicePanel.Mode.CustomLighting
                hiddenKeys: {
                    const hidden = [DeviceKeys.Key_Unknown]
                    const actions = panel.actionConfiguration
                    if (panel.mode === DevicePanel.Mode.Actions && actions) {
                        const more = actions.isActiveLayerFn ? actions.hiddenKeysFn : actions.hiddenKeys
                        return hidden.concat(Array.prototype.slice.call(more))
                    }
                    return hidden
                }
                decolorizeDeviceImage: panel.dongleDisconnected || panel.infoBoxShown
                additionalLayersVisible: panel.inModes([DevicePanel.Mode.SOCD, DevicePanel.Mode.Actions,
                                                        DevicePanel.Mode.EmptyActions])
                additionalLayers: panel.additionalLayers
                // Legends on the keys where the user picks keys, and full names in a
                // tooltip also where the keys take lighting colours.
                keyLegendsVisible: panel.inModes([DevicePanel.Mode.Actions, DevicePanel.Mode.SOCD,
                                                  DevicePanel.Mode.EmptyActions])
                keyTooltipsVisible: panel.inModes([DevicePanel.Mode.Actions, DevicePanel.Mode.SOCD,
                                                   DevicePanel.Mode.EmptyActions, DevicePanel.Mode.CustomLighting])
                keysLayout: panel.keysLayout
                lightingKeysColors: panel.lightings && panel.lightings.customColors ? panel.lightings.customColors : []
                lightingColorPreview: panel.paintColor

                onClicked: (keyId, keyIndex) => panel.onKeyClicked(keyId, keyIndex)
                onSelected: (isPositive, keys) => panel.onKeysSelected(isPositive, keys)
            }

            ZelBusyIndicator {
                objectName: "writeBusy"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                visible: running
                running: view.visible && panel.lightings !== null && panel.lightings.writeInProgress === true
            }

            // What the device does wrong, as its features find it, while they do.
            ZelWarningBanner {
                objectName: "deviceNotice"
                readonly property bool takesNoChanges: panel.controller !== null && panel.controller.takesNoChanges === true
                readonly property bool cannotFollow: panel.controller !== null && panel.controller.cannotFollow === true
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                width: Math.min(640, parent.width - 40)
                z: 1
                visible: takesNoChanges || cannotFollow
                title: qsTr("The device does not answer as it should")
                description: [takesNoChanges ? qsTr("It takes no changes: the program keeps writing them, less often as time goes on.") : "",
                              cannotFollow ? qsTr("Changes made on the device itself cannot be followed: its answers do not agree.") : ""]
                             .filter(line => line !== "").join("\n")
            }

            Rectangle {
                objectName: "lightingInfo"
                anchors.right: parent.right
                anchors.rightMargin: 70
                anchors.top: parent.top
                width: 24
                height: 24
                radius: 12
                visible: view.visible && panel.mode === DevicePanel.Mode.CustomLighting
                color: infoHover.hovered ? ZelColor.mainSelected : ZelColor.defaultGrey

                Image {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    sourceSize: Qt.size(32, 32)
                    source: "qrc:/info.svg"
                }
                HoverHandler { id: infoHover }
                ZelToolTip {
                    visible: infoHover.hovered
                    timeout: 0
                    text: qsTr("Hold Ctrl or Alt to unselect \nthe lighting effect")
                }
            }

            ZelDongleAttentionTag {
                objectName: "dongleAttentionTag"
                anchors.centerIn: view
                visible: view.visible && panel.dongleDisconnected
                dongleImageSource: panel.deviceInfo ? panel.deviceInfo.modelIcon : ""
            }

            ZelInfoBox {
                objectName: "infoBox"
                anchors.centerIn: parent
                visible: panel.infoBoxShown
                text: panel.deviceInfoText ? panel.deviceInfoText.deviceText : ""
            }
        }

        // 10. The connected devices
        DevicesStrip {
            id: strip
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            model: panel.stripModel
            mode: panel.mode
            plainPictureModes: [DevicePanel.Mode.Actions, DevicePanel.Mode.EmptyActions, DevicePanel.Mode.SOCD,
                                DevicePanel.Mode.ModTap]
        }
    }
}
