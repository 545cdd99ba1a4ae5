import QtQuick 2.15
import QtQml 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import QtQuick.Controls 2.15 as C
import CppTypes 1.0
import UtilsQt 1.0
import Global 1.0
import Controls 1.0
import "../Widgets/DevicePanel"

// The Lighting screen: the lighting (a tab each), the effect, its colour,
// speed and direction, the desk pad's system lighting and interactive effect,
// and the entry to Audio Sync. Everything follows the adapter; brightness,
// the on/off switch and per-key colours live in the device panel.
ColumnLayout {
    id: root

    objectName: "lightingPanel"

    // The selected device's Lightings_QmlAdapter, given by the control column.
    required property QtObject feature
    // Where the write to the adapter waits while a slider is held.
    property int sliderWriteDelay: 700

    // The selected device, where the panel finds the desk pad and Audio Sync.
    property var selectedDevice: typeof DevicesListModel !== "undefined" ? DevicesListModel.selectedDevice : null

    readonly property alias audioSyncDialog: audioSyncDialog
    // Found on the selected device by name; null when it has none.
    property QtObject deskPad: deskPadAccessor.feature
    property QtObject musicReactive: musicAccessor.feature

    readonly property var lightingNames: feature ? feature.lightingNames : []
    readonly property bool audioSyncAvailable: musicReactive !== null
    readonly property bool audioSyncSupported: audioSyncAvailable && musicReactive.supported
    readonly property bool hasColors: feature ? feature.hasColors : false
    // On the Custom effect the keys are painted, whatever colour the effect
    // itself takes: where it takes none, the colour shown is the brush alone.
    readonly property bool paintsKeys: feature !== null && feature.mode === LightingParameters.Custom
    readonly property bool brushOnly: paintsKeys && !hasColors
    // The brush of this lighting, once there is one.
    readonly property var brush: ZelGlobals.customLightingBrush(feature)
    readonly property bool hasDelay: feature ? feature.hasDelay : false
    readonly property bool hasRandom: feature ? feature.hasRandom : false
    readonly property var availableDirections: feature ? feature.availableDirections : []
    readonly property int minDelay: feature ? feature.minDelay : 0
    readonly property int maxDelay: feature ? feature.maxDelay : 0
    readonly property bool systemLightingActive: deskPad !== null && deskPad.systemLighting
    readonly property bool interactiveEffectOn: deskPad !== null && deskPad.interactiveEffect

    readonly property var standardOrder: [
        LightingParameters.Rainbow, LightingParameters.Wave, LightingParameters.Spectrum,
        LightingParameters.Breathing, LightingParameters.Rolling, LightingParameters.Curve,
        LightingParameters.Blinking, LightingParameters.Scan, LightingParameters.Radiation,
        LightingParameters.Ripples, LightingParameters.SingleKey, LightingParameters.Static,
        LightingParameters.Custom, LightingParameters.Orvane, LightingParameters.Lightning,
        LightingParameters.Flame
    ]
    readonly property var extendedOrder: [
        LightingParameters.FlowingLight, LightingParameters.WaterRipple, LightingParameters.StarDots,
        LightingParameters.Flow, LightingParameters.Shadow, LightingParameters.Layers,
        LightingParameters.SineWave, LightingParameters.ColorSpring, LightingParameters.SilentSnow,
        LightingParameters.Neon, LightingParameters.Radiant, LightingParameters.Loop,
        LightingParameters.ColorGrid, LightingParameters.Snowfall, LightingParameters.Meteor,
        LightingParameters.Static, LightingParameters.Breathing, LightingParameters.Spectrum,
        LightingParameters.Custom
    ]
    readonly property var displayedModes: {
        if (!feature)
            return []
        const available = Array.prototype.slice.call(feature.availableModes)
        const order = available.indexOf(LightingParameters.Snowfall) >= 0 ? extendedOrder : standardOrder
        return order.filter(mode => available.indexOf(mode) >= 0)
    }

    function effectOf(mode) {
        switch (mode) {
        case LightingParameters.Blinking: return { title: qsTr("Blinking"), icon: "qrc:/effects/blinking.svg" }
        case LightingParameters.Breathing: return { title: qsTr("Breathing"), icon: "qrc:/effects/breathing.svg" }
        case LightingParameters.Curve: return { title: qsTr("Curve"), icon: "qrc:/effects/curve.svg" }
        case LightingParameters.Custom: return { title: qsTr("Custom"), icon: "qrc:/effects/custom.svg" }
        case LightingParameters.Radiation: return { title: qsTr("Radiation"), icon: "qrc:/effects/radiation.svg" }
        case LightingParameters.Ripples: return { title: qsTr("Ripples"), icon: "qrc:/effects/ripples.svg" }
        case LightingParameters.Rolling: return { title: qsTr("Rolling"), icon: "qrc:/effects/rolling.svg" }
        case LightingParameters.Scan: return { title: qsTr("Scan"), icon: "qrc:/effects/scan.svg" }
        case LightingParameters.SineWave: return { title: qsTr("Sine Wave"), icon: "qrc:/effects/wave.svg" }
        case LightingParameters.SingleKey: return { title: qsTr("Single Key"), icon: "qrc:/effects/single_key.svg" }
        case LightingParameters.Spectrum: return { title: qsTr("Spectrum"), icon: "qrc:/effects/spectrum.svg" }
        case LightingParameters.Static: return { title: qsTr("Static"), icon: "qrc:/effects/static.svg" }
        case LightingParameters.Wave: return { title: qsTr("Wave"), icon: "qrc:/effects/wave.svg" }
        case LightingParameters.Rainbow: return { title: qsTr("Rainbow"), icon: "qrc:/effects/rainbow.svg" }
        case LightingParameters.Orvane: return { title: qsTr("Orvane"), icon: "qrc:/effects/orvane.svg" }
        case LightingParameters.Lightning: return { title: qsTr("Lightning"), icon: "qrc:/effects/fire.svg" }
        case LightingParameters.Flame: return { title: qsTr("Flame"), icon: "qrc:/effects/fire.svg" }
        case LightingParameters.FlowingLight: return { title: qsTr("Flowing Light"), icon: "qrc:/effects/wave.svg" }
        case LightingParameters.WaterRipple: return { title: qsTr("Water Ripple"), icon: "qrc:/effects/radiation.svg" }
        case LightingParameters.StarDots: return { title: qsTr("Star Dots"), icon: "qrc:/effects/curve.svg" }
        case LightingParameters.Flow: return { title: qsTr("Flow"), icon: "qrc:/effects/scan.svg" }
        case LightingParameters.Shadow: return { title: qsTr("Shadow"), icon: "qrc:/effects/breathing.svg" }
        case LightingParameters.Layers: return { title: qsTr("Layers"), icon: "qrc:/effects/ripples.svg" }
        case LightingParameters.ColorSpring: return { title: qsTr("Color Spring"), icon: "qrc:/effects/wave.svg" }
        case LightingParameters.SilentSnow: return { title: qsTr("Silent Snow"), icon: "qrc:/effects/breathing.svg" }
        case LightingParameters.Neon: return { title: qsTr("Neon"), icon: "qrc:/effects/spectrum.svg" }
        case LightingParameters.Radiant: return { title: qsTr("Radiant"), icon: "qrc:/effects/curve.svg" }
        case LightingParameters.Loop: return { title: qsTr("Loop"), icon: "qrc:/effects/ripples.svg" }
        case LightingParameters.ColorGrid: return { title: qsTr("Color Grid"), icon: "qrc:/effects/scan.svg" }
        case LightingParameters.Snowfall: return { title: qsTr("Snowfall"), icon: "qrc:/effects/rolling.svg" }
        case LightingParameters.Meteor: return { title: qsTr("Meteor"), icon: "qrc:/effects/single_key.svg" }
        }
        return { title: "??", icon: "NA" }
    }

    spacing: 10

    // Each lighting's brush starts as its own colour.
    function takeBrush() {
        if (brushOnly && feature && ZelGlobals.customLightingBrush(feature) === undefined)
            ZelGlobals.setCustomLightingBrush(feature, feature.color)
    }
    onBrushOnlyChanged: takeBrush()
    onFeatureChanged: takeBrush()
    Component.onCompleted: takeBrush()

    onSelectedDeviceChanged: {
        for (const picker of [colorPicker, brushPicker]) {
            if (picker.colorDialog.visible)
                picker.colorDialog.reject()
        }
    }

    PanelFeature {
        id: deskPadAccessor
        device: root.selectedDevice
        featureName: "Lightings_Tessora"
    }
    PanelFeature {
        id: musicAccessor
        device: root.selectedDevice
        featureName: "IMusicReactive"
    }

    component Separator: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: ZelColor.defaultGrey
    }
    component SectionLabel: Text {
        font: ZelFont.largeRegular
        color: ZelColor.secondaryGrey
    }
    component PadLabel: Text {
        font: ZelFont.mediumRegular
        color: ZelColor.secondaryGrey
    }

    // 1. The lightings, a tab each, to the panel's edges.
    Row {
        id: tabs
        objectName: "lightingTabs"
        Layout.fillWidth: true
        Layout.leftMargin: -30
        Layout.rightMargin: -30
        Layout.topMargin: -30
        Layout.preferredHeight: 110

        Repeater {
            model: root.lightingNames

            ZelPanelTabButton {
                objectName: "lightingTab_" + modelData
                width: tabs.width / Math.max(1, root.lightingNames.length)
                height: 110
                text: root.feature ? root.feature.lightingTitle(modelData) : ""
                selected: root.feature !== null && root.feature.currentLightingName === modelData
                onClicked: root.feature.currentLightingName = modelData
            }
        }
    }

    // 2. The desk pad's system lighting.
    ColumnLayout {
        objectName: "systemLightingSection"
        Layout.fillWidth: true
        spacing: 10
        visible: root.deskPad !== null

        RowLayout {
            Layout.fillWidth: true
            PadLabel { text: qsTr("System lighting") }
            Item { Layout.fillWidth: true }
            ZelSwitch {
                id: systemLightingSwitch
                objectName: "systemLightingSwitch"
            }
        }
        PadLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("System Lighting is overriding your Vorlan lighting. Adjust it in you system settings.")
        }
        Separator {}
        Multibinding {
            MultibindingItem { object: root.deskPad; property: "systemLighting" }
            MultibindingItem { object: systemLightingSwitch; property: "checked" }
        }
    }

    // 3. The effects. The controls' scroll view, not the bare template: the
    // template hooks up no scroll bar given to it after its content.
    C.ScrollView {
        id: effectsArea
        objectName: "effectsArea"
        Layout.fillWidth: true
        Layout.preferredHeight: 330
        Layout.topMargin: root.lightingNames.length > 1 ? 20 : 0
        clip: true
        contentWidth: availableWidth
        contentHeight: effectsGrid.implicitHeight
        enabled: !root.systemLightingActive

        // Shown whenever effects lie below the area, not only while
        // scrolling, and only then: the bare template shows itself whatever
        // its policy.
        T.ScrollBar.vertical: T.ScrollBar {
            objectName: "effectsScrollBar"
            parent: effectsArea
            x: effectsArea.width - width
            height: effectsArea.height
            implicitWidth: implicitContentWidth + leftPadding + rightPadding
            policy: effectsArea.contentHeight > effectsArea.height ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff
            visible: policy === T.ScrollBar.AlwaysOn
            contentItem: Rectangle {
                implicitWidth: 4
                radius: 2
                color: ZelColor.defaultGrey
            }
        }

        // Shows the whole of a button that got the focus or the check.
        function reveal(item) {
            const flickable = effectsArea.contentItem
            const top = item.y
            const bottom = item.y + item.height
            if (top < flickable.contentY)
                flickable.contentY = top
            else if (bottom > flickable.contentY + effectsArea.height)
                flickable.contentY = bottom - effectsArea.height
        }

        GridLayout {
            id: effectsGrid
            objectName: "effectsGrid"
            width: effectsArea.availableWidth
            columns: 2
            columnSpacing: 6
            rowSpacing: 6

            T.ButtonGroup { id: effectGroup }

            Repeater {
                model: root.displayedModes

                ZelEffectButton {
                    id: effectButton
                    readonly property var effect: root.effectOf(modelData)
                    objectName: "effect_" + modelData
                    Layout.fillWidth: true
                    Layout.preferredHeight: 50
                    backgroundSource: effect.icon
                    text: effect.title
                    checkable: true
                    T.ButtonGroup.group: effectGroup
                    // A Binding object: the button's own check on a click would
                    // end a property binding for good.
                    Binding on checked {
                        value: root.feature !== null && root.feature.mode === modelData
                    }
                    onClicked: {
                        if (root.feature)
                            root.feature.mode = modelData
                    }
                    onVisualFocusChanged: if (visualFocus) Qt.callLater(effectsArea.reveal, effectButton)
                    onCheckedChanged: if (checked) Qt.callLater(effectsArea.reveal, effectButton)
                }
            }
        }
    }

    // 4. Audio Sync.
    ColumnLayout {
        objectName: "audioSyncSection"
        Layout.fillWidth: true
        spacing: 10
        visible: root.audioSyncAvailable

        Separator {}
        RowLayout {
            Layout.fillWidth: true
            SectionLabel { text: qsTr("Audio Sync") }
            Item { Layout.fillWidth: true }
            ZelSwitch {
                id: audioSyncSwitch
                objectName: "audioSyncSwitch"
                enabled: root.audioSyncSupported
            }
        }
        ZelAudioSyncProblem {
            objectName: "audioSyncProblem"
            Layout.fillWidth: true
            feature: root.musicReactive
        }
        ZelButton {
            objectName: "selectEffect"
            Layout.fillWidth: true
            visible: root.audioSyncSupported
            enabled: audioSyncSwitch.checked
            text: qsTr("Select effect")
            onClicked: audioSyncDialog.open()
        }
        Text {
            objectName: "wiredOnly"
            visible: !root.audioSyncSupported
            font: ZelFont.mediumRegular
            color: ZelColor.secondaryGrey
            text: qsTr("This function is only available in wired") + "\n" + qsTr("mode.")
        }
        Multibinding {
            MultibindingItem { object: root.musicReactive; property: "enabled" }
            MultibindingItem { object: audioSyncSwitch; property: "checked" }
        }
    }

    // 5. The colour.
    ColumnLayout {
        objectName: "colorSection"
        Layout.fillWidth: true
        spacing: 10
        visible: root.hasColors || root.paintsKeys

        Separator {}
        SectionLabel { text: qsTr("Lighting Color") }
        ZelColorPickerButton {
            id: colorPicker
            objectName: "colorPicker"
            visible: !root.brushOnly
            enabled: !root.systemLightingActive
            randomColorAvailable: root.hasRandom
            dialogParent: root
            dialogX: Math.round((root.width - colorDialog.width) / 2)
            dialogY: Math.round((root.height - colorDialog.height) / 2)
        }
        Multibinding {
            MultibindingItem { object: root.feature; property: "color" }
            MultibindingItem { object: colorPicker; property: "currentColor" }
        }
        // Where the effect takes no colour, the brush the keys are painted
        // with; a picker of its own, so that nothing of the lighting's colour
        // ever reaches it.
        ZelColorPickerButton {
            id: brushPicker
            objectName: "brushPicker"
            visible: root.brushOnly
            dialogParent: root
            dialogX: Math.round((root.width - colorDialog.width) / 2)
            dialogY: Math.round((root.height - colorDialog.height) / 2)
            onCurrentColorChanged: {
                if (root.brushOnly)
                    ZelGlobals.setCustomLightingBrush(root.feature, currentColor)
            }
        }
        // What a painted key shows, said where the keys are painted: each
        // key the colour it has on the keyboard.
        ZelLabel {
            objectName: "paintingHint"
            Layout.fillWidth: true
            visible: root.paintsKeys
            wrapMode: Text.WordWrap
            font: ZelFont.smallRegular
            color: ZelColor.secondaryGrey
            text: qsTr("Click keys to paint them; hold Ctrl or Alt to unpaint. An unpainted key is off and shows black; a key never painted keeps its default colour, white.")
        }
        Binding {
            target: brushPicker; property: "currentColor"; restoreMode: Binding.RestoreNone
            when: root.brush !== undefined
            value: root.brush
        }
        // The random choice goes to the adapter after the current event.
        Binding {
            target: colorPicker; property: "isRandom"; restoreMode: Binding.RestoreNone
            value: root.feature !== null && root.feature.isRandom
        }
        Connections {
            target: colorPicker
            function onIsRandomChanged() {
                const random = colorPicker.isRandom
                Qt.callLater(() => {
                    if (root.feature && root.feature.isRandom !== random)
                        root.feature.isRandom = random
                })
            }
        }
    }

    // 6. The speed.
    ColumnLayout {
        objectName: "speedSection"
        Layout.fillWidth: true
        spacing: 10
        visible: root.hasDelay

        Separator {}
        SectionLabel {
            Layout.topMargin: 6
            text: qsTr("Speed")
        }
        ZelSlider {
            id: speedSlider
            objectName: "speedSlider"
            Layout.fillWidth: true
            minValue: root.minDelay
            maxValue: root.maxDelay
            step: 1
            inverted: true
            leftText: qsTr("Slow")
            rightText: qsTr("Fast")
            enabled: !root.systemLightingActive && !root.interactiveEffectOn
        }
        ThrottledWrite {
            id: delayWrite
            target: root.feature
            property: "delay"
            interval: root.sliderWriteDelay
            delayed: speedSlider.pressed && root.feature !== null && !root.feature.isSmoothChanging
        }
        Binding {
            target: speedSlider; property: "value"; restoreMode: Binding.RestoreNone
            when: root.feature !== null && !speedSlider.pressed && !delayWrite.timer.running
            value: root.feature ? root.feature.delay : 0
        }
        Connections {
            target: speedSlider
            // Only the user's moves, and only while there is a feature: a
            // vanishing device drops the range to 0..0, another device shows
            // its own delay, and neither is written anywhere.
            function onMoved() {
                if (root.feature && speedSlider.value !== root.feature.delay)
                    delayWrite.write(speedSlider.value)
            }
        }
    }

    // 7. The desk pad's interactive effect.
    ColumnLayout {
        objectName: "interactiveEffectSection"
        Layout.fillWidth: true
        spacing: 10
        visible: root.deskPad !== null && root.hasDelay
        enabled: !root.systemLightingActive

        RowLayout {
            Layout.fillWidth: true
            PadLabel { text: qsTr("Interactive Effect Switch") }
            Item { Layout.fillWidth: true }
            ZelSwitch {
                id: interactiveSwitch
                objectName: "interactiveEffectSwitch"
            }
        }
        PadLabel {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("Lighting speed scales with mouse movement speed.")
        }
        Multibinding {
            MultibindingItem { object: root.deskPad; property: "interactiveEffect" }
            MultibindingItem { object: interactiveSwitch; property: "checked" }
        }
    }

    // 8. The direction.
    ColumnLayout {
        objectName: "directionSection"
        Layout.fillWidth: true
        spacing: 10
        visible: root.availableDirections.length > 0

        Separator {}
        SectionLabel { text: qsTr("Direction") }
        ZelDirectionField {
            id: directionField
            objectName: "directionField"
            Layout.topMargin: -10
            availableDirections: root.availableDirections
        }
        // By hand: the adapter's direction is an enum, which a number from
        // QML does not convert to through a QVariant.
        Binding {
            target: directionField; property: "direction"; restoreMode: Binding.RestoreNone
            value: root.feature ? root.feature.direction : 0
        }
        Connections {
            target: directionField
            function onDirectionChanged() {
                if (root.feature && root.feature.direction !== directionField.direction)
                    root.feature.direction = directionField.direction
            }
        }
    }

    // 9. The rest of the height.
    Item { Layout.fillHeight: true }

    ZelAudioSyncDialog {
        id: audioSyncDialog
        objectName: "audioSyncDialog"
        parent: T.Overlay.overlay
        feature: root.musicReactive
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.round((parent.height - height) / 2) : 0
    }
}
