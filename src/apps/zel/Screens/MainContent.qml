import QtQuick 2.15
import QtQml 2.15
import Global 1.0
import CppTypes 1.0

// The four columns under the top strip: profiles menu, sidebar of screens,
// control panel and device panel. Decides which screens the selected device
// offers and which one is current.
Item {
    id: root

    enum Screen {
        Lightings,
        Actions,
        MousePerformance,
        KeyboardPerformance,
        DeviceDisplay,
        Haptics,
        SOCD,
        ModTap,
        Sound,
        None
    }

    // The selected device's features (see SelectedDeviceFeatures).
    property QtObject features: null
    // The devices list for the device panel and its strip; null leaves them empty.
    property QtObject devicesModel: null
    // The window-wide mouse area, where the keyboard view sets its cursors.
    property Item cursorTarget: null
    readonly property bool inoperable: features !== null && features.inoperable === true

    // The order in which the screens become available.
    readonly property var screenFeatures: [
        { screen: MainContent.Screen.Lightings, panel: "Lightings", feature: "lightings" },
        { screen: MainContent.Screen.Actions, panel: "Actions", feature: "actions" },
        { screen: MainContent.Screen.Haptics, panel: "Haptics", feature: "haptics" },
        { screen: MainContent.Screen.MousePerformance, panel: "MousePerformance", feature: "mousePerformance" },
        { screen: MainContent.Screen.KeyboardPerformance, panel: "KeyboardPerformance", feature: "keyboardPerformance" },
        { screen: MainContent.Screen.DeviceDisplay, panel: "DeviceDisplay", feature: "deviceDisplay" },
        { screen: MainContent.Screen.SOCD, panel: "SOCD", feature: "socd" },
        { screen: MainContent.Screen.ModTap, panel: "ModTap", feature: "modTap" },
        { screen: MainContent.Screen.Sound, panel: "Sound", feature: "sound" }
    ]

    // The sidebar's tabs, in their order.
    readonly property var sideBarTabs: [
        { screen: MainContent.Screen.Lightings, icon: "lighting", text: qsTr("Lighting") },
        { screen: MainContent.Screen.Actions, icon: "keys", text: qsTr("User Keys") },
        { screen: MainContent.Screen.SOCD, icon: "socd", text: qsTr("Vernil Step") },
        { screen: MainContent.Screen.Haptics, icon: "haptics", text: qsTr("Haptics") },
        { screen: MainContent.Screen.MousePerformance, icon: "pointer", text: qsTr("Performance") },
        { screen: MainContent.Screen.KeyboardPerformance, icon: "performance", text: qsTr("Performance") },
        { screen: MainContent.Screen.DeviceDisplay, icon: "screen", text: qsTr("Screen") },
        { screen: MainContent.Screen.ModTap, icon: "modtap", text: qsTr("Mod Tap") },
        { screen: MainContent.Screen.Sound, icon: "sound", text: qsTr("Sound") }
    ]

    readonly property var availableScreens: {
        if (!features || inoperable)
            return []
        const screens = []
        for (const entry of screenFeatures) {
            if (features[entry.feature])
                screens.push(entry.screen)
        }
        return screens
    }
    property int currentScreen: MainContent.Screen.None
    // Whether the current screen is one the user chose. Until then it is the
    // first screen of the sidebar that the device offers: a device's features
    // come in whatever order their device answers, and the first to come
    // would otherwise decide.
    property bool screenChosen: false
    property bool pickingScreen: false

    readonly property alias sideBar: sideBar
    readonly property alias controlPanel: controlPanel

    // Deferred, so that features arriving together settle first.
    onAvailableScreensChanged: Qt.callLater(keepCurrentScreen)
    onCurrentScreenChanged: {
        if (!pickingScreen)
            screenChosen = true
    }

    function keepCurrentScreen() {
        if (screenChosen && availableScreens.indexOf(currentScreen) >= 0)
            return
        const first = sideBarTabs.find(tab => availableScreens.indexOf(tab.screen) >= 0)
        pickingScreen = true
        currentScreen = first ? first.screen : MainContent.Screen.None
        pickingScreen = false
        screenChosen = false
    }

    // The enum key of a screen, which names its panel.
    function screenName(screen) {
        for (const entry of screenFeatures) {
            if (entry.screen === screen)
                return entry.panel
        }
        return "None"
    }

    // The device panel's mode for the current screen.
    function devicePanelMode() {
        switch (currentScreen) {
        case MainContent.Screen.DeviceDisplay: return "DeviceDisplay"
        case MainContent.Screen.Actions: return controlPanel.hasSelectedAction ? "Actions" : "EmptyActions"
        case MainContent.Screen.Lightings:
            return features && features.lightings && features.lightings.mode === LightingParameters.Custom ? "CustomLighting" : "None"
        case MainContent.Screen.Haptics: return "Haptics"
        case MainContent.Screen.SOCD: return "SOCD"
        case MainContent.Screen.ModTap: return "ModTap"
        case MainContent.Screen.Sound: return "Sound"
        }
        return "None"
    }

    // The Vernil Step screen shares its key selection with the device panel:
    // bound keys, selected slot, locked keys, layers and the selected layer.
    readonly property Item socdPanel: controlPanel.socdPanel
    readonly property Item devicePanelItem: devicePanel.item
    readonly property bool socdShown: currentScreen === MainContent.Screen.SOCD && socdPanel !== null
                                      && devicePanelItem !== null

    Binding {
        target: root.devicePanelItem; property: "socdBoundKeys"; restoreMode: Binding.RestoreNone
        when: root.socdShown; value: root.socdPanel ? root.socdPanel.boundKeys : []
    }
    Binding {
        target: root.devicePanelItem; property: "lockedKeys"; restoreMode: Binding.RestoreNone
        when: root.socdShown; value: root.socdPanel ? root.socdPanel.lockedKeys : []
    }
    Binding {
        target: root.devicePanelItem; property: "socdSelectedSlot"; restoreMode: Binding.RestoreNone
        when: root.socdShown; value: root.socdPanel ? root.socdPanel.selectedSlot : -1
    }
    Binding {
        target: root.devicePanelItem; property: "socdSlotActive"; restoreMode: Binding.RestoreNone
        when: root.socdShown; value: root.socdPanel !== null && root.socdPanel.selectedSlot >= 0
    }
    Binding {
        target: root.devicePanelItem; property: "socdFirstBoundKey"; restoreMode: Binding.RestoreNone
        when: root.socdShown; value: root.socdPanel ? root.socdPanel.firstBoundKey : 0
    }
    Binding {
        target: root.devicePanelItem; property: "socdSecondBoundKey"; restoreMode: Binding.RestoreNone
        when: root.socdShown; value: root.socdPanel ? root.socdPanel.secondBoundKey : 0
    }
    Binding {
        target: root.devicePanelItem; property: "additionalLayers"; restoreMode: Binding.RestoreNone
        when: root.socdShown; value: root.socdPanel ? root.socdPanel.layers : []
    }
    Binding {
        target: root.devicePanelItem; property: "selectedLayer"; restoreMode: Binding.RestoreNone
        when: root.socdShown; value: root.socdPanel ? root.socdPanel.selectedLayer : 0
    }
    function shareFromDevicePanel(from, to) {
        if (socdShown && socdPanel && devicePanelItem && socdPanel[to] !== devicePanelItem[from])
            socdPanel[to] = devicePanelItem[from]
    }
    Connections {
        target: root.socdShown ? root.devicePanelItem : null
        ignoreUnknownSignals: true
        function onSocdFirstBoundKeyChanged() { root.shareFromDevicePanel("socdFirstBoundKey", "firstBoundKey") }
        function onSocdSecondBoundKeyChanged() { root.shareFromDevicePanel("socdSecondBoundKey", "secondBoundKey") }
        function onSelectedLayerChanged() { root.shareFromDevicePanel("selectedLayer", "selectedLayer") }
    }

    Row {
        anchors.fill: parent

        Item {
            id: profilesPlace
            objectName: "profilesMenuPlace"
            width: Math.max(90, profilesMenu.item ? profilesMenu.item.implicitWidth : 90)
            height: parent.height
            z: 1
            enabled: !ZelGlobals.macroRecordingOrEditing

            OptionalLoader {
                id: profilesMenu
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                candidates: ["qrc:/Widgets/ProfilesMenu.qml"]
                onLoaded: {
                    if (item.transitionWidth !== undefined)
                        item.transitionWidth = Qt.binding(() => sideBar.width)
                }
            }
            Rectangle {
                anchors.fill: parent
                visible: profilesMenu.status !== Loader.Ready
                color: ZelColor.sideMenu0
            }
        }

        MainSideBar {
            id: sideBar
            objectName: "mainSideBar"
            width: 158
            height: parent.height
            tabs: root.sideBarTabs
            availableScreens: root.availableScreens
            currentScreen: root.currentScreen
            onScreenClicked: (screen) => root.currentScreen = screen
        }

        ControlPanel {
            id: controlPanel
            objectName: "controlPanel"
            width: 321
            height: parent.height
            currentPanel: root.screenName(root.currentScreen)
            features: root.features
            inoperable: root.inoperable
        }

        Item {
            id: devicePanelPlace
            objectName: "devicePanelPlace"
            width: parent.width - profilesPlace.width - sideBar.width - controlPanel.width
            height: parent.height

            OptionalLoader {
                id: devicePanel
                objectName: "devicePanelLoader"
                anchors.fill: parent
                candidates: ["qrc:/Screens/DevicePanel.qml", "qrc:/Widgets/DevicePanel.qml"]
                onLoaded: {
                    item.devicesModel = Qt.binding(() => root.devicesModel)
                    item.cursorTarget = Qt.binding(() => root.cursorTarget)
                    item.mode = Qt.binding(() => item.modeFromName(root.devicePanelMode()))
                    if (item.sideImageEnabled !== undefined)
                        item.sideImageEnabled = Qt.binding(() => root.currentScreen === MainContent.Screen.Lightings
                            && root.features !== null && root.features.lightings !== null
                            && root.features.lightings.currentLightingName === "SideLightings_Evision")
                    if (item.musicPreviewSource !== undefined)
                        item.musicPreviewSource = "qrc:/Widgets/DevicePanel/MusicPreview.qml"
                    item.hapticsViewSource = "qrc:/Widgets/Haptics/HapticsView.qml"
                    item.displayViewSource = "qrc:/Widgets/DeviceDisplay/DisplayView.qml"
                    item.tickDistance = Qt.binding(() => controlPanel.hapticsPanel ? controlPanel.hapticsPanel.tickDistance : 0)
                    item.tickForce = Qt.binding(() => controlPanel.hapticsPanel ? controlPanel.hapticsPanel.tickForce : 0)
                    item.tickLength = Qt.binding(() => controlPanel.hapticsPanel ? controlPanel.hapticsPanel.tickLength : 0)
                    item.speedCompensation = Qt.binding(() => controlPanel.hapticsPanel
                                                              ? controlPanel.hapticsPanel.speedCompensation : 0)
                    item.tickMode = Qt.binding(() => controlPanel.hapticsPanel ? controlPanel.hapticsPanel.tickMode : 0)
                }
            }

            // The key selection and layers of the User Keys screen, both ways.
            readonly property Item actionsPanel: root.currentScreen === MainContent.Screen.Actions
                                                 ? controlPanel.actionsPanel : null
            Binding {
                target: devicePanel.item
                when: devicePanel.item !== null && devicePanelPlace.actionsPanel !== null
                property: "boundKey"
                value: devicePanelPlace.actionsPanel ? devicePanelPlace.actionsPanel.boundKey : 0
                restoreMode: Binding.RestoreNone
            }
            Binding {
                target: devicePanel.item
                when: devicePanel.item !== null && devicePanelPlace.actionsPanel !== null
                property: "lockedKeys"
                value: devicePanelPlace.actionsPanel ? devicePanelPlace.actionsPanel.lockedKeys : []
                restoreMode: Binding.RestoreNone
            }
            Binding {
                target: devicePanel.item
                when: devicePanel.item !== null && devicePanelPlace.actionsPanel !== null
                property: "hasSelectedAction"
                value: devicePanelPlace.actionsPanel !== null && devicePanelPlace.actionsPanel.hasSelectedAction
                restoreMode: Binding.RestoreNone
            }
            Binding {
                target: devicePanel.item
                when: devicePanel.item !== null && devicePanelPlace.actionsPanel !== null
                property: "additionalLayers"
                value: devicePanelPlace.actionsPanel ? devicePanelPlace.actionsPanel.layers : []
                restoreMode: Binding.RestoreNone
            }
            Binding {
                target: devicePanel.item
                when: devicePanel.item !== null && devicePanelPlace.actionsPanel !== null
                property: "selectedLayer"
                value: devicePanelPlace.actionsPanel ? devicePanelPlace.actionsPanel.selectedLayer : 0
                restoreMode: Binding.RestoreNone
            }
            Connections {
                target: devicePanelPlace.actionsPanel !== null ? devicePanel.item : null
                ignoreUnknownSignals: true
                function onBoundKeyChanged() {
                    const panel = controlPanel.actionsPanel
                    if (panel && panel.boundKey !== devicePanel.item.boundKey)
                        panel.boundKey = devicePanel.item.boundKey
                }
                function onSelectedLayerChanged() {
                    const panel = controlPanel.actionsPanel
                    if (panel && panel.selectedLayer !== devicePanel.item.selectedLayer)
                        panel.selectedLayer = devicePanel.item.selectedLayer
                }
            }
        }
    }
}
