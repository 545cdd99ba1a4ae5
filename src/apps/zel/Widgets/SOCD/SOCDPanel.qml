import QtQuick 2.15
import QtQml 2.15
import CppTypes 1.0
import Global 1.0
import Controls 1.0
import UtilsQt 1.0

// The Vernil Step screen's control column: the switch, the list of key pairs
// with their rules, the two keys of the selected pair and its rule. Keys are
// picked on the keyboard picture of the device panel, which shares the bound
// keys, the selected slot, the locked keys and the layers with this panel.
Item {
    id: root
    objectName: "socdPanel"

    required property QtObject feature
    // The root-context service; absent in a bare engine.
    property QtObject listModel: typeof SOCDListModel !== "undefined" ? SOCDListModel : null

    readonly property bool socdEnabled: feature !== null && feature.enabled === true
    property int firstBoundKey: DeviceKeys.Key_Unknown
    property int secondBoundKey: DeviceKeys.Key_Unknown
    // -1 none, 0 the first key, 1 the second.
    property int selectedSlot: -1
    property int selectedMode: -1
    readonly property var boundKeys: socdEnabled && listModel
        ? [listModel.currentFirstKey, listModel.currentSecondKey].filter(key => key !== DeviceKeys.Key_Unknown) : []
    readonly property var lockedKeys: socdEnabled && listModel ? Array.from(listModel.lockedKeys, key => asEnum(DeviceKeys, key)) : []
    readonly property var layers: socdEnabled && feature
        ? Array.from(feature.layers, layer => asEnum(LayersParameters, layer)) : []
    property int selectedLayer: feature && feature.activeLayer !== undefined ? feature.activeLayer
                                                                             : LayersParameters.WinDefault
    readonly property bool absolutePriority: selectedMode === SOCDPair.First || selectedMode === SOCDPair.Second
    readonly property int rows: rowsCounter.itemsCount
    readonly property alias helpDialog: helpDialog

    // Enumerators in lists and model values may reach QML by name.
    function asEnum(holder, value) {
        if (value === undefined || value === null)
            return undefined
        if (typeof value === "number")
            return value
        const named = holder[String(value)]
        return named !== undefined ? named : Number(value)
    }

    // The selected pair's values, read through the proxy; the revision makes bindings follow its changes.
    property int proxyRevision: 0
    function pairValue(role) {
        proxyRevision
        return proxy.valid ? proxy.read(role) : undefined
    }
    Connections {
        target: proxy
        function onValueChanged() { root.proxyRevision++ }
        function onValidChanged() { root.proxyRevision++ }
    }
    readonly property var pairFirstKey: asEnum(DeviceKeys, pairValue("firstKey"))
    readonly property var pairSecondKey: asEnum(DeviceKeys, pairValue("secondKey"))
    readonly property var pairMode: asEnum(SOCDPair, pairValue("mode"))

    function keyText(key) {
        return qsTranslate("TranslationKeys", DeviceKeysTools.keyToText(key, 0))
    }

    function addPair() {
        if (!listModel || !listModel.append())
            return
        firstBoundKey = DeviceKeys.Key_Unknown
        secondBoundKey = DeviceKeys.Key_Unknown
        selectedSlot = 0
    }

    focus: true
    Keys.onEscapePressed: selectedSlot = -1

    ListModelTools {
        id: rowsCounter
        model: root.listModel
    }

    ListModelItemProxy {
        id: proxy
        model: root.listModel
        index: root.listModel ? root.listModel.selectedIndex : -1
    }

    // The active layer, both ways, while SOCD is on.
    Binding {
        target: root; property: "selectedLayer"; restoreMode: Binding.RestoreNone
        when: root.socdEnabled
        value: root.feature && root.feature.activeLayer !== undefined ? root.feature.activeLayer
                                                                      : LayersParameters.WinDefault
    }
    onSelectedLayerChanged: {
        if (socdEnabled && feature.activeLayer !== selectedLayer)
            feature.activeLayer = selectedLayer
    }

    // The selected pair's keys while no slot waits for a key.
    Binding {
        target: root; property: "firstBoundKey"; restoreMode: Binding.RestoreNone
        when: proxy.valid && root.selectedSlot < 0
        value: root.pairFirstKey === undefined ? DeviceKeys.Key_Unknown : root.pairFirstKey
    }
    Binding {
        target: root; property: "secondBoundKey"; restoreMode: Binding.RestoreNone
        when: proxy.valid && root.selectedSlot < 0
        value: root.pairSecondKey === undefined ? DeviceKeys.Key_Unknown : root.pairSecondKey
    }
    Binding {
        target: root; property: "selectedMode"; restoreMode: Binding.RestoreNone
        value: root.pairMode === undefined ? -1 : root.pairMode
    }

    // A key picked for a slot goes to the pair, then the other slot waits if still empty.
    onFirstBoundKeyChanged: {
        if (selectedSlot !== 0 || !proxy.valid || pairFirstKey === firstBoundKey)
            return
        proxy.write("firstKey", firstBoundKey)
        selectedSlot = secondBoundKey === DeviceKeys.Key_Unknown ? 1 : -1
    }
    onSecondBoundKeyChanged: {
        if (selectedSlot !== 1 || !proxy.valid || pairSecondKey === secondBoundKey)
            return
        proxy.write("secondKey", secondBoundKey)
        selectedSlot = firstBoundKey === DeviceKeys.Key_Unknown ? 0 : -1
    }

    function setMode(mode) {
        if (proxy.valid && pairMode !== mode)
            proxy.write("mode", mode)
    }

    Column {
        id: column
        width: parent.width
        spacing: 12

        Row {
            objectName: "titleRow"
            width: parent.width
            spacing: 6

            ZelLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Vernil step")
                font: ZelFont.largeBold
                color: ZelColor.mainBlack
            }
            TintedImage {
                objectName: "shortcutInfo"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.feature !== null && root.feature.hasKnownShortcut === true
                width: 16
                height: 16
                sourceSize: Qt.size(32, 32)
                source: "qrc:/infoCircle.svg"
                color: ZelColor.secondaryGrey

                HoverHandler {
                    id: infoHover
                }
                ZelToolTip {
                    text: qsTr("By pressing %1 + %2, you can\nactivate/deactivate the feature")
                          .arg(root.keyText(DeviceKeys.Key_Fn)).arg(root.keyText(DeviceKeys.Key_LeftShift))
                    timeout: 0
                    visible: infoHover.hovered
                }
            }
            // The switch at the page's right edge, the row's spacing before it.
            Item {
                width: parent.width - x - parent.spacing - socdSwitch.width
                height: 1
            }
            ZelSwitch {
                id: socdSwitch
                objectName: "socdSwitch"
                anchors.verticalCenter: parent.verticalCenter
                checked: root.socdEnabled
                onToggled: root.feature.enabled = checked
            }
        }

        Text {
            objectName: "offText"
            width: parent.width
            visible: !root.socdEnabled
            wrapMode: Text.WordWrap
            font: ZelFont.mediumRegular
            color: ZelColor.secondaryGrey
            text: qsTr("Vernil step is turned off. ")
                  + (root.feature !== null && root.feature.hasKnownShortcut === true
                     ? qsTr("Turn on the toggle above, or press %2 + %3 to get started.")
                       .arg(root.keyText(DeviceKeys.Key_Fn)).arg(root.keyText(DeviceKeys.Key_LeftShift))
                     : "")
        }

        Column {
            objectName: "socdOn"
            width: parent.width
            spacing: 12
            visible: root.socdEnabled

            Item {
                width: parent.width
                height: plus.height

                ZelLabel {
                    objectName: "pairsCaption"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Keys combinations (%1/%2)").arg(root.rows).arg(root.feature && root.feature.maxPairCount !== undefined ? root.feature.maxPairCount : 0)
                    font: ZelFont.mediumBold
                    color: ZelColor.mainBlack
                }
                ZelPlusButton {
                    id: plus
                    objectName: "addPair"
                    anchors.right: parent.right
                    width: 28
                    height: 28
                    enabled: root.feature !== null && root.rows < root.feature.maxPairCount
                    onClicked: root.addPair()
                }
            }

            ListView {
                id: pairsList
                objectName: "pairsList"
                width: parent.width
                height: 215
                clip: true
                spacing: 4
                model: root.listModel
                boundsBehavior: Flickable.StopAtBounds
                currentIndex: -1
                onCurrentIndexChanged: {
                    if (root.listModel && root.listModel.selectedIndex !== currentIndex)
                        root.listModel.selectedIndex = currentIndex
                    root.selectedSlot = -1
                }

                delegate: SOCDPairDelegate {
                    required property int index
                    required property var model

                    objectName: "pair" + index
                    width: pairsList.width
                    height: 36
                    firstKeyName: model.firstKeyName
                    secondKeyName: model.secondKeyName
                    modeText: model.itemMode
                    current: ListView.isCurrentItem
                    onClicked: {
                        root.selectedSlot = -1
                        root.listModel.selectedIndex = index
                    }
                    onRemoveClicked: root.listModel.remove(index)
                }
            }
            Binding {
                target: pairsList; property: "currentIndex"
                value: root.listModel ? root.listModel.selectedIndex : -1
            }

            ZelLabel {
                text: qsTr("Select a slot to reassign")
                font: ZelFont.mediumRegular
                color: ZelColor.secondaryGrey
                visible: proxy.valid
            }

            // Two columns of the page's width between them, whatever a
            // "Priority key" in another language asks for: a longer one
            // wraps under its slot rather than push the second slot past
            // the page's edge.
            Row {
                id: slots
                objectName: "slots"
                width: parent.width
                spacing: 13
                visible: proxy.valid

                Repeater {
                    model: 2

                    Column {
                        required property int index
                        width: Math.floor((slots.width - slots.spacing) / 2)
                        spacing: 6

                        SOCDReassignSlot {
                            width: parent.width
                            objectName: "slot" + index
                            keyText: {
                                const name = root.pairValue(index === 0 ? "firstKeyName" : "secondKeyName")
                                return name === undefined ? "?" : name
                            }
                            selected: root.selectedSlot === index
                            onClicked: root.selectedSlot = index
                        }
                        ZelRadioButton {
                            objectName: "priority" + index
                            width: Math.min(implicitWidth, parent.width)
                            visible: root.absolutePriority
                            text: qsTr("Priority key")
                            checked: root.selectedMode === (index === 0 ? SOCDPair.First : SOCDPair.Second)
                            onClicked: root.setMode(index === 0 ? SOCDPair.First : SOCDPair.Second)
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 6
                visible: proxy.valid

                ZelRadioOption {
                    objectName: "modeLast"
                    width: parent.width
                    title: qsTr("Later input priority")
                    description: qsTr("Last pressed key has priority. On release, the previous key resumes.")
                    checked: root.selectedMode === SOCDPair.Last
                    onClicked: root.setMode(SOCDPair.Last)
                }
                ZelRadioOption {
                    objectName: "modeAbsolute"
                    width: parent.width
                    title: qsTr("Absolute priority")
                    description: qsTr("If both keys are pressed, the selected key has priority.")
                    checked: root.absolutePriority
                    onClicked: root.setMode(root.selectedMode === SOCDPair.Second ? SOCDPair.Second : SOCDPair.First)
                }
                ZelRadioOption {
                    objectName: "modeNeutral"
                    width: parent.width
                    title: qsTr("Neutral")
                    description: qsTr("If both keys are pressed, neither activates.")
                    checked: root.selectedMode === SOCDPair.Neutral
                    onClicked: root.setMode(SOCDPair.Neutral)
                }
            }
        }

        ZelOutlineButton {
            objectName: "howItWorks"
            text: qsTr("How it works")
            onClicked: helpDialog.open()
        }
    }

    SOCDHelpDialog {
        id: helpDialog
        objectName: "helpDialog"
    }
}
