import QtQuick 2.15
import QtQml 2.15
import CppTypes 1.0
import Controls 1.0
import Global 1.0

// The User Keys screen: the user keys of the selected device's active layer,
// the editor of the selected one, and what the device panel shares with it.
Item {
    id: root

    // The selected device's "IActionConfiguration".
    required property QtObject feature

    // The services of the root context; absent in a bare engine.
    readonly property var actionsModel: typeof ActionsModel !== "undefined" ? ActionsModel : null
    readonly property var devicesModel: typeof DevicesListModel !== "undefined" ? DevicesListModel : null
    readonly property bool hasActions: listCount > 0
    readonly property int listCount: content.item && content.item.count !== undefined ? content.item.count : 0

    // Shared with the device panel (the control column and main content link them).
    // The bound key of the selected user key; writing it binds the key.
    property int boundKey: DeviceKeys.Key_Unknown
    readonly property int selectedBoundKey: content.item && content.item.selectedBoundKey !== undefined
                                            ? content.item.selectedBoundKey : DeviceKeys.Key_Unknown
    readonly property var lockedKeys: actionsModel ? actionsModel.lockedKeys : []
    readonly property bool hasSelectedAction: content.item !== null && content.item.hasSelection === true
    readonly property var layers: feature && feature.layers ? feature.layers : []
    // Two-way with the feature's active layer and the device view's layer buttons.
    property int selectedLayer: feature && feature.activeLayer !== undefined ? feature.activeLayer : 0

    Binding on boundKey {
        value: root.selectedBoundKey
        restoreMode: Binding.RestoreNone
    }
    onBoundKeyChanged: {
        if (content.item && content.item.selectedBoundKey !== undefined && content.item.selectedBoundKey !== boundKey)
            content.item.bindKey(boundKey)
    }
    onSelectedLayerChanged: {
        if (feature && feature.activeLayer !== selectedLayer)
            feature.activeLayer = selectedLayer
    }
    Connections {
        target: root.feature
        ignoreUnknownSignals: true
        function onActiveLayerChanged() { root.selectedLayer = root.feature.activeLayer }
    }

    function createAction() {
        if (content.item)
            content.item.createAction()
    }

    Binding {
        target: root.actionsModel
        property: "currentDevice"
        when: root.actionsModel !== null && root.devicesModel !== null
        value: root.devicesModel ? root.devicesModel.selectedDevice : undefined
        restoreMode: Binding.RestoreNone
    }

    ZelLabel {
        id: title
        objectName: "actionsTitle"
        text: qsTr("User Keys")
        font: ZelFont.largeBold
        color: ZelColor.mainBlack
        enabled: !ZelGlobals.macroRecordingOrEditing
    }

    // The list and editor stay loaded while the list is empty, so that adding
    // the first user key goes through the same path as any other.
    Loader {
        id: content
        objectName: "actionsContentLoader"
        anchors.top: title.bottom
        anchors.topMargin: 35
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.hasActions
        sourceComponent: ActionsContent {
            feature: root.feature
            actionsModel: root.actionsModel
        }
    }

    ActionsDefaultContent {
        objectName: "actionsDefaultContent"
        anchors.top: title.bottom
        anchors.topMargin: 139
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !root.hasActions
        enabled: root.feature !== null && root.actionsModel !== null
        onCreateClicked: root.createAction()
    }
}
