import QtQuick 2.15
import QtQml 2.15
import Global 1.0
import Controls 1.0
import UtilsQt 1.0

// The column with the current screen's settings. Every panel exists all the
// time and only the current one is visible; a panel whose view is not part of
// this build stays empty.
Rectangle {
    id: root

    // The current screen's enum key ("Lightings", "Actions", ...; "None").
    property string currentPanel: "None"
    property QtObject features: null
    property bool inoperable: false

    // Shared with the device panel: the User Keys screen while it is loaded.
    property Item actionsPanel: null
    property bool hasSelectedAction: actionsPanel !== null && actionsPanel.hasSelectedAction === true
    // The Vernil Step panel while one is loaded, whose key selection the device panel shares.
    property Item socdPanel: null
    // The Haptics screen's panel while it exists: the device panel shows its tick values.
    property Item hapticsPanel: null

    readonly property QtObject deviceInfoText: features ? features.deviceInfoText : null
    readonly property bool fwUpdateAvailable: features !== null && features.fwUpdate !== null
                                              && features.fwUpdate !== undefined
                                              && features.fwUpdate.updateAvailable === true
    readonly property string panelText: {
        if (deviceInfoText && deviceInfoText.panelText)
            return deviceInfoText.panelText
        return qsTr("The firmware version of your device is not supported.")
                + (fwUpdateAvailable ? qsTr("\nYou can update it via the Device Settings.") : "")
    }
    readonly property bool panelTextShown: currentPanel === "None"
                                           && (inoperable || (deviceInfoText !== null && !!deviceInfoText.panelText))

    // name: the screen's enum key and the panel's file; feature: the key of
    // the feature in `features`; the lighting and display panels reach up to
    // 30 pixels from the top, the others to 60.
    readonly property var panels: [
        { name: "Lightings", file: "LightingPanel", feature: "lightings", topInset: 30, url: "qrc:/Screens/LightingPanel.qml" },
        { name: "Actions", file: "Actions/ActionsPanel", feature: "actions", topInset: 60 },
        { name: "Haptics", file: "Haptics/HapticsPanel", feature: "haptics", topInset: 60 },
        { name: "MousePerformance", file: "MousePerformance/MousePerformancePanel", feature: "mousePerformance", topInset: 60 },
        { name: "KeyboardPerformance", file: "KeyboardPerformance/KeyboardPerformancePanel", feature: "keyboardPerformance", topInset: 60 },
        { name: "DeviceDisplay", file: "DeviceDisplay/DeviceDisplayPanel", feature: "deviceDisplay", topInset: 30 },
        { name: "SOCD", file: "SOCD/SOCDPanel", feature: "socd", topInset: 60 },
        { name: "ModTap", file: "ModTap/ModTapPanel", feature: "modTap", topInset: 60 },
        { name: "Sound", file: "Sound/SoundPanel", feature: "sound", topInset: 60 }
    ]

    color: ZelColor.sideMenu2

    // The SOCD list shows the selected device's pairs.
    Binding {
        target: typeof SOCDListModel !== "undefined" ? SOCDListModel : null
        property: "currentDevice"
        restoreMode: Binding.RestoreNone
        when: typeof SOCDListModel !== "undefined" && typeof DevicesListModel !== "undefined"
        value: typeof DevicesListModel !== "undefined" ? DevicesListModel.selectedDevice : null
    }

    // The haptic presets shown are always the selected device's.
    Binding {
        target: typeof HapticsModel !== "undefined" ? HapticsModel : null
        property: "currentDevice"
        value: typeof DevicesListModel !== "undefined" ? DevicesListModel.selectedDevice : null
        when: typeof HapticsModel !== "undefined" && typeof DevicesListModel !== "undefined"
        restoreMode: Binding.RestoreNone
    }

    Repeater {
        model: root.panels

        Item {
            objectName: "panel_" + modelData.name
            anchors.fill: parent
            anchors.margins: 30
            anchors.topMargin: modelData.topInset
            visible: root.currentPanel === modelData.name

            // A panel is made for one feature, given when it is created: another
            // feature (another device selected) makes a new panel, none makes none.
            Loader {
                id: loader

                readonly property url panelUrl: modelData.url ? modelData.url : "qrc:/Widgets/" + modelData.file + ".qml"
                readonly property bool available: QmlUtils.fileExists(panelUrl)
                readonly property QtObject panelFeature: root.features ? root.features[modelData.feature] : null

                function reload() {
                    if (available && panelFeature)
                        setSource(panelUrl, { feature: panelFeature })
                    else
                        source = ""
                }

                anchors.fill: parent
                onPanelFeatureChanged: reload()
                onItemChanged: {
                    if (modelData.name === "SOCD")
                        root.socdPanel = item
                    else if (modelData.name === "Actions")
                        root.actionsPanel = item
                    else if (modelData.name === "Haptics")
                        root.hapticsPanel = item
                }
                Component.onCompleted: reload()
            }
        }
    }

    ZelLabel {
        objectName: "panelText"
        anchors.fill: parent
        anchors.margins: 50
        visible: root.panelTextShown
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        text: root.panelText
        font: ZelFont.mediumRegular
        color: ZelColor.secondaryGrey
    }
}
