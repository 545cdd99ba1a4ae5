import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import CppTypes 1.0
import "../DevicePanel"
import Controls 1.0
import Global 1.0

// The user keys of the active layer with the create and delete row, and the
// editor of the selected one.
Item {
    id: root

    required property QtObject feature
    required property var actionsModel

    readonly property int count: list.count
    readonly property bool hasSelection: list.currentIndex >= 0 && list.currentItem !== null
    // The roles of the selected row; writing one writes the row (ActionsModel.setData).
    readonly property var selectedRow: list.currentItem ? list.currentItem.row : null
    readonly property int selectedBoundKey: selectedRow ? selectedRow.boundKey : DeviceKeys.Key_Unknown
    readonly property var devicesModel: typeof DevicesListModel !== "undefined" ? DevicesListModel : null
    readonly property QtObject deviceInfo: infoAccessor.feature
    readonly property bool isMouse: deviceInfo !== null && deviceInfo.deviceType === 2

    function createAction() {
        if (!feature || !actionsModel)
            return
        const action = feature.newAction()
        if (isMouse)
            action.mappedKey = DeviceKeys.MouseLeftButton
        actionsModel.append(action)
        list.currentIndex = list.count - 1
    }

    function bindKey(key) {
        if (selectedRow)
            selectedRow.boundKey = key
    }

    // Writes one field of the selected action, the others as they are. The
    // copy comes from get(): a value read from the row's role would write
    // itself back at each change of one of its fields.
    function writeActionField(name, value) {
        if (!selectedRow || !actionsModel)
            return
        const action = actionsModel.get(list.currentIndex)
        if (action === undefined || action[name] === value)
            return
        action[name] = value
        selectedRow.actionData = action
    }

    PanelFeature {
        id: infoAccessor
        device: root.devicesModel ? root.devicesModel.selectedDevice : null
        featureName: "IDeviceInfo"
    }

    Connections {
        target: root.actionsModel
        function onModelReset() { Qt.callLater(() => list.currentIndex = list.count > 0 ? 0 : -1) }
    }

    Column {
        anchors.fill: parent
        spacing: 12

        Item {
            width: parent.width
            height: createButton.height
            enabled: !ZelGlobals.macroRecordingOrEditing

            ZelButton {
                id: createButton
                objectName: "createButton"
                rounded: true
                text: qsTr("Create")
                onClicked: root.createAction()
            }
            ZelIconButton {
                objectName: "deleteButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/trashcan.svg"
                enabled: root.hasSelection
                onClicked: root.actionsModel.remove(list.currentIndex)
            }
        }

        ListView {
            id: list
            objectName: "actionsList"
            width: parent.width
            height: 158
            spacing: 10
            clip: true
            enabled: !ZelGlobals.macroRecordingOrEditing
            boundsBehavior: Flickable.StopAtBounds
            model: root.actionsModel
            currentIndex: -1
            Component.onCompleted: currentIndex = count > 0 ? 0 : -1

            delegate: ActionsDelegate {
                width: list.width - (scrollBar.visible ? scrollBar.width + 4 : 0)
                selected: ListView.isCurrentItem
                layout: root.deviceInfo ? root.deviceInfo.getKeysLayout(root.deviceInfo.selectedLayout) : 0
                onSelectRequested: list.currentIndex = index
            }

            T.ScrollBar.vertical: T.ScrollBar {
                id: scrollBar
                visible: size < 1.0
                width: 6
                contentItem: Rectangle {
                    radius: 3
                    color: ZelColor.itemGrey
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: ZelColor.defaultGrey
        }

        ActionsEditor {
            id: editor
            objectName: "actionsEditor"
            width: parent.width
            visible: root.hasSelection
            feature: root.feature
            controller: root.devicesModel ? root.devicesModel.selectedDevice : null
            isMouse: root.isMouse
            macrosAvailable: root.actionsModel ? root.actionsModel.macrosAvailable : false
            keysLayout: root.deviceInfo ? root.deviceInfo.getKeysLayout(root.deviceInfo.selectedLayout) : 0
            hasAction: root.hasSelection
            actionType: root.selectedRow ? root.selectedRow.type : 0
            macroCommandsAvailable: root.selectedRow ? root.selectedRow.macroCommandsAvailable : 0
            assignedText: root.selectedRow ? root.selectedRow.actionData.assignedText : ""
            mappedKey: root.selectedRow ? root.selectedRow.actionData.mappedKey : DeviceKeys.Key_Unknown
            mediaKey: root.selectedRow ? root.selectedRow.actionData.mediaKey : 0
            keySequence: root.selectedRow ? root.selectedRow.actionData.keySequence : undefined

            onTypeRequested: (type) => { if (root.selectedRow) root.selectedRow.type = type }
            onAssignedTextRequested: (text) => root.writeActionField("assignedText", text)
            onMappedKeyRequested: (key) => root.writeActionField("mappedKey", key)
            onMediaKeyRequested: (key) => root.writeActionField("mediaKey", key)
            onKeySequenceRequested: (sequence) => root.writeActionField("keySequence", sequence)
        }
    }
}
