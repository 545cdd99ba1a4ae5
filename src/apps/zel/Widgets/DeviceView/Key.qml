import QtQuick 2.15
import UtilsQt 1.0
import ZelQml 1.0
import Global 1.0

// One key of the keyboard view: its outline over the device picture, in the
// style of its state. Placed and sized by the key's rectangle in fractions of
// the painted picture; the view drives hovering, pressing and selection.
Item {
    id: root

    // One key of the layout (DeviceKeys::Info).
    property var keyInfo
    // The view the key belongs to.
    property Item keyboardView
    property real pictureWidth
    property real pictureHeight

    // The key's roles, from the view's lists.
    readonly property bool isSelected: keyboardView !== null && keyboardView.contains(keyboardView.selectedKeys, keyId)
    readonly property bool isLocked: keyboardView !== null && !isSelected && keyboardView.contains(keyboardView.lockedKeys, keyId)
    readonly property bool isDisabled: keyboardView !== null && keyboardView.contains(keyboardView.hiddenKeys, keyId)
    readonly property bool isLighting: keyboardView !== null && keyboardView.lightingShown
    readonly property color lightingColor: keyboardView !== null ? keyboardView.keyColor(keyIndex) : "#C0101010"
    readonly property color lightingColorPreview: keyboardView !== null ? keyboardView.keyPreviewColor : "transparent"
    readonly property real lightingColorPreviewAccent: keyboardView !== null ? keyboardView.previewAccent : 0
    readonly property StyleSet styleSet: keyboardView !== null ? keyboardView.keyStyleSet : null

    readonly property int keyId: keyInfo ? keyInfo.key : 0
    readonly property int keyIndex: keyInfo ? keyInfo.keyIndex : -1
    readonly property int keyLayer: keyInfo ? keyInfo.keyLayer : 0
    readonly property int icon: keyInfo ? keyInfo.icon : 0
    readonly property var polygons: keyInfo ? Geometry.polygonsScale(keyInfo.regions, pictureWidth, pictureHeight) : []

    // The key's full name in the view's layout and the interface language, for
    // its tooltip.
    readonly property string keyName: keyboardView !== null
                                      && (keyboardView.keyLegendsVisible || keyboardView.keyTooltipsVisible)
                                      ? keyboardView.keyName(keyId, keyboardView.keysLayout) : ""
    // What the key cap shows in the view's layout; a key that shows nothing
    // (the space bar, a mouse button) carries its name instead.
    readonly property string legendText: {
        if (keyboardView === null || !keyboardView.keyLegendsVisible)
            return ""
        const printed = keyboardView.keyLegend(keyId, keyboardView.keysLayout)
        return printed !== "" ? printed : keyName
    }
    // On a key too small for it even at the smallest legend size (a side
    // button of a mouse and its name), a short form instead.
    readonly property string shownLegend: {
        if (legendText === "" || legendFitsSmallest.advanceWidth <= width - 1)
            return legendText
        const abbreviated = keyboardView.keyShortLegend(keyId, keyboardView.keysLayout)
        return abbreviated !== "" ? abbreviated : legendText
    }
    // Where a lighting colour is the point, the legend would cover it.
    readonly property bool legendShown: keyboardView !== null && keyboardView.keyLegendsVisible && !isLighting
                                        && legendText !== ""

    // The key can react to the mouse.
    readonly property bool reactsToMouse: keyboardView !== null && keyboardView.allowClickSelection && keyboardView.active
                                          && !isDisabled && !isLocked
    // The mouse lies in the key's outline. Only worked out where it matters
    // (the key reacts, or names itself in a tooltip): the outline test would
    // otherwise run for every key on every move of the mouse.
    readonly property bool underMouse: keyboardView !== null && keyboardView.mouseInside
                                       && (reactsToMouse || (keyboardView.keyTooltipsVisible && keyboardView.active))
                                       && Geometry.intersectsWithPoint(polygons, Qt.point(x, y), keyboardView.mousePosition)
    // The mouse lies in the key's outline and the key can react to it.
    readonly property bool hoverCandidate: reactsToMouse && underMouse
    // Where keys overlap only the top layer reacts.
    readonly property bool hovered: hoverCandidate && keyLayer >= keyboardView.selectedKeyLayer
    readonly property bool pressed: hovered && keyboardView.mousePressed && keyboardView.possibleClick
    readonly property bool inSelectionRect: keyboardView !== null && keyboardView.rectSelectionActive && !isDisabled && !isLocked
                                            && Geometry.intersectsWithRect(polygons, Qt.point(x, y),
                                                                           keyboardView.selectionRectSnapshot)

    readonly property Style currentStyle: {
        if (!styleSet)
            return null
        if (isLocked)
            return styleSet.locked
        if (isDisabled)
            return styleSet.disabled
        if (isLighting) {
            if (pressed)
                return lightingStyles.normalPressed
            if (inSelectionRect)
                return lightingStyles.normalInRect
            if (hovered)
                return lightingStyles.normalHovered
            return lightingStyles.normal
        }
        if (pressed)
            return isSelected ? styleSet.selectedPressed : styleSet.normalPressed
        if (hovered)
            return isSelected ? styleSet.selectedHovered : styleSet.normalHovered
        return isSelected ? styleSet.selected : styleSet.normal
    }

    signal clicked(int keyId, int keyIndex)

    x: keyInfo ? keyInfo.rect.x * pictureWidth : 0
    y: keyInfo ? keyInfo.rect.y * pictureHeight : 0
    width: keyInfo ? keyInfo.rect.width * pictureWidth : 0
    height: keyInfo ? keyInfo.rect.height * pictureHeight : 0
    z: keyLayer

    DeviceKeyStyleSet {
        id: lightingStyles
        lightingColor: root.isLighting ? root.lightingColor : "transparent"
        lightingColorPreview: root.lightingColorPreview
        lightingColorPreviewAccent: root.lightingColorPreviewAccent
    }

    PolygonsItem {
        anchors.fill: parent
        polygons: root.polygons
        hatched: root.isLocked
        gradientDirection: root.keyInfo ? root.keyInfo.gradientDirection : 0
        color: root.currentStyle ? root.currentStyle.color : "transparent"
        color2: root.currentStyle ? root.currentStyle.color2 : "transparent"
        borderColor: root.currentStyle ? root.currentStyle.borderColor : "transparent"
        borderWidth: root.currentStyle ? root.currentStyle.borderWidth : 0
    }

    Loader {
        anchors.fill: parent
        active: root.icon !== 0
        visible: root.keyboardView !== null && root.keyboardView.active
        sourceComponent: Image {
            fillMode: Image.PreserveAspectFit
            source: root.icon === 1 ? "qrc:/arrow_left.svg" : "qrc:/arrow_right.svg"
            sourceSize: Qt.size(Math.max(1, width), Math.max(1, height))
        }
    }

    // The legend on the key, on a chip of the theme's background so that it
    // reads on light and dark key caps alike. A legend that does not fit its
    // key at the interface's small size (a long word on a narrow key, or the
    // wider font of another language) is set smaller, down to the smallest
    // size that still reads, as key caps print their long words small; where
    // even that is too wide, the short form (shownLegend).
    TextMetrics {
        id: legendFitsSmallest
        font.family: ZelFont.smallRegular.family
        font.pixelSize: ZelFont.legendMinimumPixelSize
        text: root.legendText
    }

    Rectangle {
        objectName: "keyLegend"
        readonly property real padding: 1
        anchors.centerIn: parent
        visible: root.legendShown
        // A key that takes no click (disabled) reads as such: at full
        // strength the chip would hide its disabled look on a small key.
        opacity: root.isDisabled ? 0.35 : 1
        // The chip's padding gives way first on a narrow key.
        width: Math.min(root.width, legend.contentWidth + 2 * padding)
        height: legend.contentHeight
        radius: 2
        color: QmlUtils.colorChangeAlpha(ZelColor.background, 0.8)

        Text {
            id: legend
            objectName: "keyLegendText"
            anchors.centerIn: parent
            width: Math.max(0, root.width - 1)
            height: Math.max(0, root.height - 1)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.shownLegend
            textFormat: Text.PlainText
            font: ZelFont.smallRegular
            fontSizeMode: Text.Fit
            minimumPixelSize: ZelFont.legendMinimumPixelSize
            elide: Text.ElideRight
            color: ZelColor.mainBlack
        }
    }
}
