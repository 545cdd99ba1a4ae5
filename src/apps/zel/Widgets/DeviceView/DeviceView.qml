import QtQuick 2.15
import QtGraphicalEffects 1.15
import CppTypes 1.0
import UtilsQt 1.0
import ZelQml 1.0
import Global 1.0
import Controls 1.0

// The picture of a device with one clickable, selectable and colourable
// outline per key over it. The owner feeds the picture, the keys and the key
// roles, and reacts to `clicked` (a click on a key) and `selected` (a
// finished rectangle selection).
Item {
    id: view

    // ---- main
    property bool active: true
    property url deviceImage
    property real deviceImageScale: 1.0
    property var deviceKeys: null
    property color lightingColorPreview: "black"
    property var additionalLayers: []
    property int selectedLayer: LayersParameters.WinDefault
    property bool additionalLayersVisible: false
    // What each key cap shows, on the key (legends), and each key's full name in
    // a tooltip while pointed at, in the keyboard layout given.
    property bool keyLegendsVisible: false
    property bool keyTooltipsVisible: false
    property int keysLayout: 0

    // ---- selection switches
    property bool allowMultiselection: true
    property bool allowRectSelection: true
    property bool allowNegativeRectSelection: true
    property bool allowClickSelection: true
    property bool allowLightingColors: true
    property Style rectSelectionStyle: Style {
        color: "#30FF0000"
        borderColor: "#FF0000"
        borderWidth: 1
    }
    property Style rectNegativeSelectionStyle: Style {
        color: "#300000FF"
        borderColor: "#0000FF"
        borderWidth: 1
    }
    property StyleSet keyStyleSet: defaultStyles

    // ---- key roles
    property var selectedKeys: []
    property var lockedKeys: []
    property var hiddenKeys: []
    property var lightingKeysColors: []
    property int selectedKeyLayer: 0

    property bool decolorizeDeviceImage: false
    // The device-information feature; compares key lists.
    property QtObject deviceInfo: null
    // Where the cursor is shown; the main window hands over its mouse area.
    property Item cursorTarget: mouseArea

    // ---- state the keys read
    readonly property bool idle: shownImage.toString() === "" || shownKeys === null
    readonly property bool keysLoaded: keysLoader.status === Loader.Ready && keysLoader.item !== null
                                       && keysLoader.item.count === shownKeys.length
    readonly property bool pictureReady: picture.status === Image.Ready && picture.paintedWidth > 0
                                         && picture.paintedHeight > 0
    readonly property bool busy: !idle && (!pictureReady || !keysLoaded)
    readonly property bool lightingShown: lightingKeysColors.length > 0 && allowLightingColors

    // The top key under the mouse, whatever it may do; null when none.
    property Item pointedKey: null

    property point mousePosition: Qt.point(-1, -1)
    readonly property bool mouseInside: mouseArea.containsMouse || mouseArea.pressed
    readonly property bool mousePressed: mouseArea.pressed
    property bool selecting: false
    property bool possibleClick: false
    property point selectionStart: Qt.point(0, 0)
    property rect selectionRect: Qt.rect(0, 0, 0, 0)
    // What the keys test against: refreshed every 50 ms while selecting.
    property rect selectionRectSnapshot: Qt.rect(0, 0, 0, 0)
    readonly property bool rectSelectionActive: keysLoaded && selecting && allowRectSelection
    readonly property bool negativeSelection: selecting && allowNegativeRectSelection && unselectHeld
    // Ctrl as well as Alt: window managers (openbox, Xfce, KDE Plasma) take
    // Alt with a click or drag to move windows, so the view never gets it.
    readonly property bool unselectHeld: (QmlUtils.keyModifiers & (Qt.AltModifier | Qt.ControlModifier)) !== 0
    readonly property color keyPreviewColor: negativeSelection ? "#C0101010"
                                                               : QmlUtils.colorChangeAlpha(lightingColorPreview, 0.5)
    property real previewAccent: 0

    // What is shown: follows deviceImage and deviceKeys without flicker.
    property url shownImage
    property var shownKeys: null

    readonly property int clickThreshold: 2
    readonly property int selectionRefreshInterval: 50
    readonly property color noColor: "#C0101010"

    signal clicked(int keyId, int keyIndex)
    signal selected(bool isPositive, var keys)

    implicitWidth: 731
    implicitHeight: 409

    function keyItems() {
        const items = []
        const repeater = keysLoader.item
        if (!repeater)
            return items
        for (let i = 0; i < repeater.count; ++i) {
            const key = repeater.itemAt(i)
            if (key)
                items.push(key)
        }
        return items
    }

    function updateSelectedKeyLayer() {
        let layer = -1
        for (const key of keyItems()) {
            if (key.hoverCandidate)
                layer = Math.max(layer, key.keyLayer)
        }
        selectedKeyLayer = Math.max(0, layer)
    }

    function updatePointedKey() {
        let top = null
        for (const key of keyItems()) {
            if (key.underMouse && (top === null || key.keyLayer > top.keyLayer))
                top = key
        }
        pointedKey = top
    }

    // The key names of the catalogue's layouts, translated.
    function keyName(keyId, layout) {
        if (typeof DeviceKeysTools === "undefined" || !DeviceKeysTools)
            return ""
        return qsTranslate("TranslationKeys", DeviceKeysTools.keyToText(keyId, layout))
    }

    // What the key cap shows in the layout: the same in every interface language.
    function keyLegend(keyId, layout) {
        if (typeof DeviceKeysTools === "undefined" || !DeviceKeysTools)
            return ""
        return DeviceKeysTools.keyLegend(keyId, layout)
    }

    // What a key too small for its legend or name shows instead.
    function keyShortLegend(keyId, layout) {
        if (typeof DeviceKeysTools === "undefined" || !DeviceKeysTools)
            return ""
        return DeviceKeysTools.keyShortLegend(keyId, layout)
    }

    function keyColor(keyIndex) {
        return keyIndex >= 0 && keyIndex < lightingKeysColors.length ? lightingKeysColors[keyIndex] : noColor
    }

    function contains(list, value) {
        return list ? Array.prototype.indexOf.call(list, value) >= 0 : false
    }

    function clearSelection() {
        selecting = false
        possibleClick = false
        selectionRect = Qt.rect(0, 0, 0, 0)
        selectionRectSnapshot = selectionRect
    }

    function finishSelection() {
        if (!selecting)
            return
        if (possibleClick) {
            for (const key of keyItems()) {
                if (key.hovered)
                    key.clicked(key.keyId, key.keyIndex)
            }
        } else if (rectSelectionActive) {
            selectionRectSnapshot = selectionRect
            const keys = []
            for (const key of keyItems()) {
                if (key.inSelectionRect)
                    keys.push({ "keyIndex": key.keyIndex, "keyId": key.keyId })
            }
            if (keys.length > 0)
                selected(!negativeSelection, keys)
        }
        clearSelection()
        updateCursor()
    }

    function updateCursor() {
        if (!cursorTarget)
            return
        if (!allowMultiselection || !visible || !active) {
            QmlUtils.setItemCursorShape(cursorTarget, Qt.ArrowCursor)
            return
        }
        if (unselectHeld && (mouseArea.containsMouse || selecting))
            QmlUtils.setItemPixmapCursor(cursorTarget, ":/arrow-x-mouse.png", 7, 3)
        else if (selecting || keyItems().some(key => key.hovered))
            QmlUtils.setItemCursorShape(cursorTarget, Qt.PointingHandCursor)
        else
            QmlUtils.setItemCursorShape(cursorTarget, Qt.ArrowCursor)
    }

    function resetCursor() {
        if (cursorTarget)
            QmlUtils.setItemCursorShape(cursorTarget, Qt.ArrowCursor)
    }

    // At the end of the event processing, drops what changed and then takes
    // the new values, so the picture and the keys are built anew only when
    // they differ. Nothing is done inside the change itself: the owner's
    // bindings may still be running.
    function syncDevice() {
        if (shownImage !== deviceImage)
            shownImage = ""
        if (!deviceKeys || !deviceInfo || shownKeys === null || deviceInfo.neKeyInfoLists(shownKeys, deviceKeys))
            shownKeys = null
        Qt.callLater(takeDevice)
    }

    function takeDevice() {
        if (shownImage.toString() === "")
            shownImage = deviceImage
        if (shownKeys === null && deviceKeys)
            shownKeys = deviceKeys
    }

    onDeviceImageChanged: Qt.callLater(syncDevice)
    onDeviceKeysChanged: Qt.callLater(syncDevice)
    Component.onCompleted: Qt.callLater(syncDevice)
    Component.onDestruction: resetCursor()
    onActiveChanged: updateCursor()
    onVisibleChanged: updateCursor()
    onUnselectHeldChanged: updateCursor()
    onRectSelectionActiveChanged: {
        if (rectSelectionActive)
            selectionRectSnapshot = selectionRect
        else
            previewAccent = 0
    }

    StyleSet {
        id: defaultStyles
        normal: Style { color: "#01000000"; borderColor: "#01000000"; borderWidth: 1 }
        disabled: Style { color: "#66505050"; borderColor: "#66747474"; borderWidth: 1 }
        locked: Style { color: "#B0B0B0"; borderColor: "#B0B0B0BF"; borderWidth: 1 }
        selected: Style { color: "#66E4003A"; borderColor: "#E4003A"; borderWidth: 1 }
        normalHovered: normalHoveredStyle
        normalInRect: normalHoveredStyle
        normalPressed: normalHoveredStyle
        selectedHovered: selectedHoveredStyle
        selectedInRect: selectedHoveredStyle
        selectedPressed: selectedHoveredStyle
    }
    Style {
        id: normalHoveredStyle
        color: "#66FFFFFF"
        color2: "#01FFFFFF"
        borderColor: "#66FFFFFF"
        borderWidth: 1
    }
    Style {
        id: selectedHoveredStyle
        color: "#66E4003A"
        color2: "#01E4003A"
        borderColor: "#66E4003A"
        borderWidth: 1
    }

    Timer {
        interval: view.selectionRefreshInterval
        repeat: true
        running: view.rectSelectionActive
        onTriggered: view.selectionRectSnapshot = view.selectionRect
    }

    SequentialAnimation {
        running: view.rectSelectionActive
        loops: Animation.Infinite
        NumberAnimation { target: view; property: "previewAccent"; from: 0; to: 0.2; duration: 500 }
        NumberAnimation { target: view; property: "previewAccent"; from: 0.2; to: 0; duration: 500 }
    }

    Item {
        id: content
        anchors.fill: parent
        readonly property bool dimmed: view.busy || view.decolorizeDeviceImage
        readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software
        layer.enabled: dimmed && effects
        layer.effect: HueSaturation {
            saturation: -1.0
            lightness: ZelColor.resolvedThemeName === ThemeNames.dark ? -0.5 : 0.9
        }

        DropShadow {
            anchors.fill: picture
            source: picture
            visible: ZelColor.deviceDropShadowVisible && view.pictureReady
            radius: 16
            samples: 33
            spread: 0.5
            color: "#80000000"
        }

        Image {
            id: picture
            objectName: "devicePicture"
            anchors.centerIn: parent
            width: Math.floor(view.width * view.deviceImageScale)
            height: Math.floor(view.height * view.deviceImageScale)
            sourceSize: Qt.size(width, height)
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            source: view.shownImage
        }

        Item {
            id: keysArea
            objectName: "keysArea"
            x: picture.x + (picture.width - picture.paintedWidth) / 2
            y: picture.y + (picture.height - picture.paintedHeight) / 2
            width: picture.paintedWidth
            height: picture.paintedHeight

            Loader {
                id: keysLoader
                anchors.fill: parent
                asynchronous: true
                active: view.shownKeys !== null
                sourceComponent: Repeater {
                    model: view.shownKeys

                    Key {
                        id: keyItem
                        keyInfo: modelData
                        keyboardView: view
                        pictureWidth: keysArea.width
                        pictureHeight: keysArea.height
                        onHoverCandidateChanged: {
                            if (view)
                                view.updateSelectedKeyLayer()
                        }
                        onUnderMouseChanged: {
                            if (view)
                                view.updatePointedKey()
                        }
                        Component.onDestruction: {
                            if (view && view.pointedKey === keyItem)
                                view.pointedKey = null
                        }
                        onClicked: (keyId, keyIndex) => view.clicked(keyId, keyIndex)
                    }
                }
            }

            Rectangle {
                objectName: "selectionRectangle"
                readonly property Style selectionStyle: view.negativeSelection ? view.rectNegativeSelectionStyle
                                                                               : view.rectSelectionStyle
                visible: view.rectSelectionActive && !view.possibleClick
                x: view.selectionRect.x
                y: view.selectionRect.y
                width: view.selectionRect.width
                height: view.selectionRect.height
                z: 100
                color: selectionStyle ? selectionStyle.color : "transparent"
                border.color: selectionStyle ? selectionStyle.borderColor : "transparent"
                border.width: selectionStyle ? selectionStyle.borderWidth : 0

                Behavior on color { ColorAnimation { duration: 125 } }
                Behavior on border.color { ColorAnimation { duration: 125 } }
            }
        }
    }

    // The software renderer draws no effects: the picture is veiled instead
    // of drained of colour.
    Rectangle {
        anchors.fill: content
        visible: content.dimmed && !content.effects
        color: ZelColor.resolvedThemeName === ThemeNames.dark ? "black" : "white"
        opacity: ZelColor.resolvedThemeName === ThemeNames.dark ? 0.5 : 0.8
    }

    MouseArea {
        id: mouseArea
        objectName: "keysMouseArea"

        function areaPosition(x, y) {
            const p = mapToItem(keysArea, x, y)
            return Qt.point(p.x, p.y)
        }

        x: keysArea.x - ZelGlobals.mouseAreaMargins
        y: keysArea.y - ZelGlobals.mouseAreaMargins
        width: keysArea.width + 2 * ZelGlobals.mouseAreaMargins
        height: keysArea.height + 2 * ZelGlobals.mouseAreaMargins
        // Always enabled: an area that turns off and on under a resting mouse
        // (a device switch reloads the keys) would lose its hover state.
        readonly property bool working: view.active && view.keysLoaded

        hoverEnabled: true

        onPressed: (mouse) => {
            if (!working) {
                mouse.accepted = false
                return
            }
            view.forceActiveFocus()
            view.mousePosition = areaPosition(mouse.x, mouse.y)
            if (!view.selecting) {
                view.selecting = true
                view.selectionStart = view.mousePosition
                view.selectionRect = Qt.rect(view.mousePosition.x, view.mousePosition.y, 1, 1)
                view.possibleClick = true
            }
            view.updateCursor()
        }
        onPositionChanged: (mouse) => {
            view.mousePosition = areaPosition(mouse.x, mouse.y)
            if (view.selecting) {
                const margin = ZelGlobals.mouseAreaMargins
                const px = Math.max(-margin, Math.min(keysArea.width + margin, view.mousePosition.x))
                const py = Math.max(-margin, Math.min(keysArea.height + margin, view.mousePosition.y))
                const left = Math.min(view.selectionStart.x, px)
                const top = Math.min(view.selectionStart.y, py)
                const width = Math.abs(px - view.selectionStart.x)
                const height = Math.abs(py - view.selectionStart.y)
                if (Math.sqrt(width * width + height * height) > view.clickThreshold)
                    view.possibleClick = false
                if (view.rectSelectionActive)
                    view.selectionRect = Qt.rect(left, top, width + 1, height + 1)
            }
            view.updateCursor()
        }
        onReleased: (mouse) => {
            if (pressedButtons === Qt.NoButton)
                view.finishSelection()
        }
        onCanceled: view.finishSelection()
        // Entering reports no move of its own.
        onEntered: {
            view.mousePosition = areaPosition(mouseX, mouseY)
            view.updateCursor()
        }
        onExited: {
            view.mousePosition = Qt.point(-1, -1)
            view.resetCursor()
        }
    }

    Keys.onEscapePressed: view.clearSelection()

    ZelToolTip {
        objectName: "keyNameTip"
        parent: view.pointedKey !== null ? view.pointedKey : view
        visible: view.keyTooltipsVisible && view.active && view.pointedKey !== null && text !== ""
                 && !view.selecting
        text: view.pointedKey !== null ? view.pointedKey.keyName : ""
        timeout: 0
    }

    ZelBusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        visible: view.busy
        running: view.busy
    }

    Row {
        objectName: "layerButtons"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        spacing: 10
        visible: view.additionalLayersVisible

        Repeater {
            model: [
                { "layer": LayersParameters.WinDefault, "title": qsTr("Win default"), "icon": "qrc:/layers/Win.svg" },
                { "layer": LayersParameters.WinFn, "title": qsTr("Win FN"), "icon": "qrc:/layers/Win.svg" },
                { "layer": LayersParameters.MacDefault, "title": qsTr("Mac default"), "icon": "qrc:/layers/Apple.svg" },
                { "layer": LayersParameters.MacFn, "title": qsTr("Mac FN"), "icon": "qrc:/layers/Apple.svg" }
            ].filter(entry => view.contains(view.additionalLayers, entry.layer))

            ZelLayerButton {
                objectName: "layerButton" + modelData.layer
                width: 170
                autoExclusive: true
                text: modelData.title
                iconSource: modelData.icon
                checked: view.selectedLayer === modelData.layer
                onClicked: view.selectedLayer = modelData.layer
            }
        }
    }
}
