import QtQuick 2.15
import QtTest 1.15
import CppTypes 1.0
import UtilsQt 1.0
import Global 1.0
import Widgets 1.0
import ZelTestFakes 1.0

// Test items need a visible parent: the TestCase item itself is hidden.
Item {
    id: scene
    width: 900
    height: 600

    FakeDeviceInfo { id: demoInfo }
    FakeDeviceInfo { id: smallInfo }

    Component {
        id: viewComponent
        DeviceView {
            x: 40
            y: 40
            width: 731
            height: 409
        }
    }

    SignalSpy { id: clickSpy; signalName: "clicked" }
    // A legend's width at the interface's small size.
    TextMetrics { id: smallLegend; font: ZelFont.smallRegular }
    SignalSpy { id: selectSpy; signalName: "selected" }

    TestCase {
        id: test
        name: "DeviceView"
        when: windowShown

        readonly property url demoPicture: Qt.resolvedUrl("../fakes/demo/picture.svg")

        // Two keys side by side and, over the right half of the first, a
        // key of layer 1; the rest of the picture is empty.
        function smallLayout() {
            function square(x, y, w, h) {
                return [[{ "x": x, "y": y }, { "x": x + w, "y": y }, { "x": x + w, "y": y + h }, { "x": x, "y": y + h }]]
            }
            return JSON.stringify({ "keysInfo": [
                { "key": "Key_A", "keyCode": 4, "keyIndex": 0, "regions": square(0.1, 0.3, 0.3, 0.3) },
                { "key": "Key_B", "keyCode": 5, "keyIndex": 1, "regions": square(0.5, 0.3, 0.3, 0.3) },
                { "key": "Key_C", "keyCode": 6, "keyIndex": 2, "keyLayer": 1, "regions": square(0.3, 0.35, 0.15, 0.2) },
                // Too narrow for its legend at the interface's small size.
                { "key": "Key_Escape", "keyCode": 41, "keyIndex": 3, "regions": square(0.9, 0.3, 0.025, 0.3) },
                // Too narrow for its legend at any size that reads.
                { "key": "Key_Backspace", "keyCode": 42, "keyIndex": 4, "regions": square(0.95, 0.3, 0.02, 0.3) },
                // A side button: too narrow for its name.
                { "key": "MouseBackButton", "keyCode": 8, "keyIndex": 5, "regions": square(0.05, 0.7, 0.025, 0.2) }
            ] })
        }

        function initTestCase() {
            verify(demoInfo.loadLayout(Qt.resolvedUrl("../fakes/demo/layout.json")))
            verify(smallInfo.setLayoutText(smallLayout()))
        }

        function init() {
            // Each test enters the view anew.
            mouseMove(scene, 1, 1)
            clickSpy.clear()
            selectSpy.clear()
        }

        function createView(info, properties) {
            const props = Object.assign({ "deviceInfo": info, "deviceImage": demoPicture,
                                          "deviceKeys": info.keysInfo }, properties || {})
            const view = createTemporaryObject(viewComponent, scene, props)
            verify(view)
            tryVerify(() => !view.idle && !view.busy, 5000)
            clickSpy.target = view
            selectSpy.target = view
            return view
        }

        function keyOf(view, keyId) {
            const found = view.keyItems().find(key => key.keyId === keyId)
            verify(found, "key " + keyId)
            return found
        }

        // A point of the key in view coordinates, by fractions of its box.
        function pointOf(view, key, fx, fy) {
            return key.mapToItem(view, key.width * (fx === undefined ? 0.5 : fx),
                                 key.height * (fy === undefined ? 0.5 : fy))
        }

        function test_demoLayoutRenders() {
            const view = createView(demoInfo)
            compare(view.keyItems().length, 83)
            const picture = findChild(view, "devicePicture")
            verify(picture.paintedWidth > 600)
            const space = keyOf(view, DeviceKeys.Key_Space)
            const info = demoInfo.keysInfo.find(k => k.key === DeviceKeys.Key_Space)
            fuzzyCompare(space.width, info.rect.width * picture.paintedWidth, 0.01)
            fuzzyCompare(space.x, info.rect.x * picture.paintedWidth, 0.01)
            compare(findChild(view, "busyIndicator").visible, false)
        }

        function test_clickVersusRectangle_data() {
            return [
                { tag: "still", dx: 0, dy: 0, rect: true, clicks: 1, selections: 0 },
                { tag: "2 pixels", dx: 2, dy: 0, rect: true, clicks: 1, selections: 0 },
                { tag: "3 pixels", dx: 3, dy: 0, rect: true, clicks: 0, selections: 1 },
                { tag: "3 pixels, no rectangles", dx: 3, dy: 0, rect: false, clicks: 0, selections: 0 }
            ]
        }

        function test_clickVersusRectangle(data) {
            const view = createView(demoInfo, { "allowRectSelection": data.rect })
            const p = pointOf(view, keyOf(view, DeviceKeys.Key_G))
            mouseMove(view, p.x, p.y)
            mousePress(view, p.x, p.y)
            mouseMove(view, p.x + data.dx, p.y + data.dy)
            wait(60)
            mouseRelease(view, p.x + data.dx, p.y + data.dy)
            compare(clickSpy.count, data.clicks)
            compare(selectSpy.count, data.selections)
            if (data.clicks > 0) {
                compare(clickSpy.signalArguments[0][0], DeviceKeys.Key_G)
                compare(clickSpy.signalArguments[0][1], keyOf(view, DeviceKeys.Key_G).keyIndex)
            }
            if (data.selections > 0) {
                compare(selectSpy.signalArguments[0][0], true)
                compare(selectSpy.signalArguments[0][1].map(k => k.keyId), [DeviceKeys.Key_G])
            }
            compare(view.selecting, false)
        }

        function test_rectangleCollectsKeysAndSkipsLockedAndHidden() {
            const view = createView(demoInfo, { "lockedKeys": [DeviceKeys.Key_W],
                                                "hiddenKeys": [DeviceKeys.Key_E] })
            const from = pointOf(view, keyOf(view, DeviceKeys.Key_Q), 0.5, 0.5)
            const to = pointOf(view, keyOf(view, DeviceKeys.Key_R), 0.5, 0.5)
            mousePress(view, from.x, from.y)
            mouseMove(view, (from.x + to.x) / 2, from.y + 1)
            mouseMove(view, to.x, to.y + 1)
            compare(findChild(view, "selectionRectangle").visible, true)
            tryVerify(() => keyOf(view, DeviceKeys.Key_Q).inSelectionRect)
            mouseRelease(view, to.x, to.y + 1)
            compare(selectSpy.count, 1)
            compare(selectSpy.signalArguments[0][0], true)
            const ids = selectSpy.signalArguments[0][1].map(k => k.keyId).sort((a, b) => a - b)
            compare(ids, [DeviceKeys.Key_Q, DeviceKeys.Key_R].sort((a, b) => a - b))
        }

        // Ctrl as well as Alt: a window manager may take Alt with the mouse.
        function test_modifierMakesTheSelectionNegative_data() {
            return [ { tag: "Alt", key: Qt.Key_Alt, modifier: Qt.AltModifier },
                     { tag: "Ctrl", key: Qt.Key_Control, modifier: Qt.ControlModifier } ]
        }

        function test_modifierMakesTheSelectionNegative(data) {
            const view = createView(demoInfo)
            const from = pointOf(view, keyOf(view, DeviceKeys.Key_A))
            const to = pointOf(view, keyOf(view, DeviceKeys.Key_D))
            keyPress(data.key)
            mousePress(view, from.x, from.y, Qt.LeftButton, data.modifier)
            mouseMove(view, to.x, to.y, -1, Qt.LeftButton, data.modifier)
            compare(view.negativeSelection, true)
            const rectangle = findChild(view, "selectionRectangle")
            tryVerify(() => Qt.colorEqual(rectangle.border.color, "#0000FF"))
            compare(view.keyPreviewColor, "#c0101010")
            mouseRelease(view, to.x, to.y, Qt.LeftButton, data.modifier)
            compare(selectSpy.count, 1)
            compare(selectSpy.signalArguments[0][0], false)
            compare(selectSpy.signalArguments[0][1].length, 3)

            // Not allowed: the same gesture is positive.
            view.allowNegativeRectSelection = false
            mousePress(view, from.x, from.y, Qt.LeftButton, data.modifier)
            mouseMove(view, to.x, to.y, -1, Qt.LeftButton, data.modifier)
            mouseRelease(view, to.x, to.y, Qt.LeftButton, data.modifier)
            compare(selectSpy.count, 2)
            compare(selectSpy.signalArguments[1][0], true)
            keyRelease(data.key)
        }

        function test_topLayerTakesTheOverlap() {
            const view = createView(smallInfo)
            const a = keyOf(view, DeviceKeys.Key_A)
            const c = keyOf(view, DeviceKeys.Key_C)
            // The left of A is A's alone.
            let p = pointOf(view, a, 0.2, 0.5)
            mouseMove(view, p.x, p.y)
            tryCompare(a, "hovered", true)
            compare(view.selectedKeyLayer, 0)
            // Where C lies over A, only C reacts.
            p = pointOf(view, c, 0.5, 0.5)
            mouseMove(view, p.x, p.y)
            tryCompare(c, "hovered", true)
            compare(a.hoverCandidate, true)
            compare(a.hovered, false)
            compare(view.selectedKeyLayer, 1)
            mouseClick(view, p.x, p.y)
            compare(clickSpy.count, 1)
            compare(clickSpy.signalArguments[0][0], DeviceKeys.Key_C)
        }

        // Legends and names follow the layout: legends on the keys where picking
        // keys is the point, never over lighting colours; the full name in a
        // tooltip for the top key under the mouse, even where the key cannot be
        // clicked.
        function test_legendsAndNames() {
            const view = createView(demoInfo, { "keyLegendsVisible": true, "keyTooltipsVisible": true,
                                                "allowClickSelection": false })
            const y = keyOf(view, DeviceKeys.Key_Y)
            const legend = findChild(y, "keyLegend")
            compare(y.legendText, "Y")
            compare(legend.visible, true)
            verify(legend.width <= y.width && legend.height <= y.height)
            const shift = keyOf(view, DeviceKeys.Key_LeftShift)
            compare(shift.legendText, "Shift")
            compare(shift.keyName, "LeftShift") // the source name: no translator here
            compare(findChild(shift, "keyLegend").visible, true)
            const semicolon = keyOf(view, DeviceKeys.Key_Semicolon)
            compare(semicolon.legendText, ";")
            compare(findChild(semicolon, "keyLegend").visible, true)
            // Nothing is printed on the space bar: it carries its name.
            const space = keyOf(view, DeviceKeys.Key_Space)
            compare(space.legendText, "Space")
            compare(findChild(space, "keyLegend").visible, true)
            view.keysLayout = DeviceKeys.Layout.DE
            compare(y.legendText, "Z")
            compare(y.keyName, "Z")
            compare(semicolon.legendText, "Ö")
            compare(keyOf(view, DeviceKeys.Key_LeftCtrl).legendText, "Strg")
            // A key that takes no click does not read as one that does.
            view.hiddenKeys = [DeviceKeys.Key_Semicolon]
            verify(findChild(semicolon, "keyLegend").opacity < 0.5)
            compare(legend.opacity, 1)
            view.hiddenKeys = []

            const tip = findChild(view, "keyNameTip")
            const p = pointOf(view, semicolon)
            mouseMove(view, p.x, p.y)
            tryCompare(tip, "visible", true)
            compare(tip.text, "UmlautO")
            compare(semicolon.hovered, false) // named, not clickable
            mouseMove(scene, 1, 1)
            tryCompare(tip, "visible", false)

            view.lightingKeysColors = demoInfo.keysInfo.map(() => "#00ff00")
            compare(legend.visible, false)
            view.lightingKeysColors = []
            view.keyLegendsVisible = false
            compare(legend.visible, false)
            view.keyTooltipsVisible = false
            mouseMove(view, p.x, p.y)
            wait(50)
            compare(tip.visible, false)
        }

        // A legend wider than its key at the interface's small size is set
        // smaller, down to the smallest legend size, and shown whole on its
        // key; one that fits at no such size is shortened. Each key names
        // itself in the tooltip.
        function test_legendShrinksToItsKey() {
            const view = createView(smallInfo, { "keyLegendsVisible": true, "keyTooltipsVisible": true })
            const escape = keyOf(view, DeviceKeys.Key_Escape)
            const legend = findChild(escape, "keyLegend")
            const text = findChild(escape, "keyLegendText")
            compare(escape.legendText, "Esc")
            tryCompare(legend, "visible", true)
            smallLegend.text = "Esc"
            verify(smallLegend.advanceWidth > escape.width, "the key is narrower than its legend at the small size: "
                   + escape.width + " " + smallLegend.advanceWidth)
            verify(!text.truncated)
            verify(legend.x >= -0.5 && legend.x + legend.width <= escape.width + 0.5,
                   legend.x + " + " + legend.width + " in " + escape.width)
            const a = findChild(keyOf(view, DeviceKeys.Key_A), "keyLegendText")
            smallLegend.text = "A"
            fuzzyCompare(a.contentWidth, smallLegend.advanceWidth, 1)
            const shortened = findChild(keyOf(view, DeviceKeys.Key_Backspace), "keyLegendText")
            verify(shortened.truncated)
            // A mouse button too narrow for its name shows the short form mouse software gives it.
            const back = keyOf(view, DeviceKeys.MouseBackButton)
            verify(back.legendText.length > 2, back.legendText) // its name
            const backText = findChild(back, "keyLegendText")
            compare(backText.text, "M4")
            verify(!backText.truncated)
            const tip = findChild(view, "keyNameTip")
            const p = pointOf(view, escape)
            mouseMove(view, p.x, p.y)
            tryCompare(tip, "text", "Escape")
        }

        function test_tooltipNamesTheTopKey() {
            const view = createView(smallInfo, { "keyTooltipsVisible": true })
            const tip = findChild(view, "keyNameTip")
            const p = pointOf(view, keyOf(view, DeviceKeys.Key_C))
            mouseMove(view, p.x, p.y)
            tryCompare(tip, "text", "C")
            compare(findChild(keyOf(view, DeviceKeys.Key_A), "keyLegend").visible, false)
        }

        // Keys that neither react nor name themselves leave the mouse alone;
        // a tooltip brings it back for every key, the locked one included.
        function test_mouseMattersOnlyWhereUsed() {
            const view = createView(smallInfo, { "allowClickSelection": false, "lockedKeys": [DeviceKeys.Key_B] })
            const a = keyOf(view, DeviceKeys.Key_A)
            const b = keyOf(view, DeviceKeys.Key_B)
            const p = pointOf(view, a, 0.1, 0.5)
            mouseMove(view, p.x, p.y)
            tryCompare(view, "mouseInside", true)
            compare(a.underMouse, false)
            compare(view.pointedKey, null)

            view.keyTooltipsVisible = true
            compare(a.underMouse, true)
            compare(view.pointedKey, a)
            const q = pointOf(view, b, 0.5, 0.5)
            mouseMove(view, q.x, q.y)
            tryCompare(view, "pointedKey", b)
            compare(b.hoverCandidate, false)

            view.keyTooltipsVisible = false
            view.allowClickSelection = true
            compare(b.underMouse, false) // locked: nothing to react with
            mouseMove(view, p.x, p.y)
            tryCompare(a, "hovered", true)
        }

        function test_lockedAndHiddenKeysIgnoreTheMouse() {
            const view = createView(smallInfo, { "lockedKeys": [DeviceKeys.Key_A], "hiddenKeys": [DeviceKeys.Key_B] })
            const a = keyOf(view, DeviceKeys.Key_A)
            const b = keyOf(view, DeviceKeys.Key_B)
            compare(a.currentStyle, view.keyStyleSet.locked)
            compare(b.currentStyle, view.keyStyleSet.disabled)
            for (const key of [a, b]) {
                const p = pointOf(view, key, 0.1, 0.5)
                mouseMove(view, p.x, p.y)
                compare(key.hovered, false)
                mouseClick(view, p.x, p.y)
            }
            compare(clickSpy.count, 0)
            // A selected key is not locked.
            view.selectedKeys = [DeviceKeys.Key_A]
            compare(a.isLocked, false)
            compare(a.currentStyle, view.keyStyleSet.selected)
        }

        function test_stylesByState() {
            const view = createView(smallInfo)
            const a = keyOf(view, DeviceKeys.Key_A)
            const b = keyOf(view, DeviceKeys.Key_B)
            compare(a.currentStyle, view.keyStyleSet.normal)
            compare(a.currentStyle.color, "#01000000")
            const p = pointOf(view, b)
            mouseMove(view, p.x, p.y)
            tryCompare(b, "currentStyle", view.keyStyleSet.normalHovered)
            mousePress(view, p.x, p.y)
            compare(b.currentStyle, view.keyStyleSet.normalPressed)
            compare(b.currentStyle.color2, "#01ffffff")
            mouseRelease(view, p.x, p.y)
            view.selectedKeys = [DeviceKeys.Key_B]
            compare(b.currentStyle, view.keyStyleSet.selectedHovered)
        }

        function test_lightingColoursDeriveStyles() {
            const view = createView(smallInfo, { "lightingKeysColors": ["#ff0000", "#00ff00"],
                                                 "lightingColorPreview": "#0000ff" })
            const a = keyOf(view, DeviceKeys.Key_A)
            const c = keyOf(view, DeviceKeys.Key_C)
            verify(a.isLighting)
            verify(Qt.colorEqual(a.currentStyle.color, Qt.rgba(1, 0, 0, 0.5)), "" + a.currentStyle.color)
            // Beyond the list: no colour of its own.
            compare(c.lightingColor, "#c0101010")
            // The preview is fed at half alpha.
            fuzzyCompare(a.lightingColorPreview.a, 0.5, 0.01)
            // Not allowed: the plain styles.
            view.allowLightingColors = false
            compare(a.currentStyle, view.keyStyleSet.normal)
        }

        function test_dragStopsAtTheMargin() {
            const view = createView(smallInfo)
            const area = findChild(view, "keysArea")
            const p = pointOf(view, keyOf(view, DeviceKeys.Key_B))
            mousePress(view, p.x, p.y)
            // Far beyond the view's right edge (the window continues there).
            mouseMove(view, p.x + 10, p.y)
            mouseMove(view, view.width + 80, p.y)
            const right = view.selectionRect.x + view.selectionRect.width
            fuzzyCompare(right, area.width + ZelGlobals.mouseAreaMargins + 1, 1)
            keyClick(Qt.Key_Escape)
            compare(view.selecting, false)
            mouseRelease(view, view.width + 80, p.y)
            compare(selectSpy.count, 0)
            compare(clickSpy.count, 0)
        }

        function test_cursor() {
            const view = createView(smallInfo)
            const area = findChild(view, "keysMouseArea")
            const p = pointOf(view, keyOf(view, DeviceKeys.Key_B))
            mouseMove(view, p.x, p.y)
            compare(QmlUtils.itemCursorShape(area), Qt.PointingHandCursor)
            keyPress(Qt.Key_Alt)
            compare(QmlUtils.itemCursorShape(area), Qt.BitmapCursor)
            keyRelease(Qt.Key_Alt)
            compare(QmlUtils.itemCursorShape(area), Qt.PointingHandCursor)
            view.allowMultiselection = false
            mouseMove(view, p.x + 1, p.y)
            compare(QmlUtils.itemCursorShape(area), Qt.ArrowCursor)
        }

        function test_sameKeysAreKeptOtherKeysRebuilt() {
            const view = createView(smallInfo)
            const before = keyOf(view, DeviceKeys.Key_A)
            const comparisons = smallInfo.comparisons
            // The same list again: compared, kept.
            view.deviceKeys = smallInfo.keysInfo
            tryVerify(() => smallInfo.comparisons > comparisons)
            compare(keyOf(view, DeviceKeys.Key_A), before)
            // Another layout with the same picture: rebuilt.
            view.deviceKeys = demoInfo.keysInfo
            tryCompare(view, "busy", false)
            tryVerify(() => view.keyItems().length === 83)
            // Another picture: the busy indicator shows until it has loaded.
            view.deviceImage = "qrc:/info.svg"
            tryCompare(view, "shownImage", view.deviceImage)
            tryVerify(() => !view.busy && !view.idle)
            compare(view.keyItems().length, 83)
        }

        function test_layerButtons() {
            const view = createView(smallInfo, { "additionalLayersVisible": true,
                                                 "additionalLayers": [LayersParameters.WinDefault, LayersParameters.MacFn] })
            verify(findChild(view, "layerButton" + LayersParameters.WinDefault))
            verify(!findChild(view, "layerButton" + LayersParameters.WinFn))
            const mac = findChild(view, "layerButton" + LayersParameters.MacFn)
            compare(mac.text, "Mac FN")
            mouseClick(mac)
            compare(view.selectedLayer, LayersParameters.MacFn)
            compare(mac.checked, true)
        }
    }
}
