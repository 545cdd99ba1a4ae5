import QtQuick 2.15
import QtQuick.Window 2.15
import UtilsQt 1.0
import Global 1.0

// The mark of the keyboard's focus, one for a window: a ring just outside the
// item that the keyboard gave the focus (KeyboardFocus.item), whatever kind
// of item it is, over the window's content and its dialogs alike. A control's
// own focus look (a darker text, a thinner border) is easily missed; the ring
// is not: a line in the theme's strongest colour between two in its
// background's, so that it shows on light and dark surfaces alike. Put it in
// the window's content item. The item may move without telling (a page
// scrolls, a layout settles): its place is taken again at each frame while it
// is shown, cut where the item's view cuts the item.
Item {
    id: ring

    // Between the item and the ring, each light line, and the dark one.
    readonly property real gap: 1
    readonly property real light: 1
    readonly property real dark: 2
    readonly property real thickness: 2 * light + dark
    readonly property Item target: KeyboardFocus.item
    // The part of the target a user sees, in this ring's parent.
    property rect shown: Qt.rect(0, 0, 0, 0)
    property real targetRadius: 0

    function place() {
        const item = target
        if (item === null || parent === null) {
            shown = Qt.rect(0, 0, 0, 0)
            return
        }
        let area = parent.mapFromItem(item, 0, 0, item.width, item.height)
        const scale = item.width > 0 ? area.width / item.width : 1
        for (let above = item.parent; above !== null; above = above.parent) {
            if (!above.clip)
                continue
            const cut = parent.mapFromItem(above, 0, 0, above.width, above.height)
            const left = Math.max(area.x, cut.x)
            const top = Math.max(area.y, cut.y)
            const right = Math.min(area.x + area.width, cut.x + cut.width)
            const bottom = Math.min(area.y + area.height, cut.y + cut.height)
            area = Qt.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top))
        }
        shown = area
        const own = item.background !== undefined && item.background !== null && item.background.radius !== undefined
                    ? item.background.radius : item.radius
        targetRadius = (own !== undefined ? own : 2) * scale
    }

    objectName: "focusRing"
    z: 1e9
    x: shown.x - gap - thickness
    y: shown.y - gap - thickness
    width: shown.width + 2 * (gap + thickness)
    height: shown.height + 2 * (gap + thickness)
    visible: target !== null && target.visible && shown.width > 0 && shown.height > 0

    onTargetChanged: place()
    onParentChanged: place()

    Rectangle {
        anchors.fill: parent
        radius: ring.targetRadius + ring.gap + ring.thickness
        color: "transparent"
        border.width: ring.light
        border.color: ZelColor.background
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.light
        radius: ring.targetRadius + ring.gap + ring.light + ring.dark
        color: "transparent"
        border.width: ring.dark
        border.color: ZelColor.mainBlack
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: ring.light + ring.dark
        radius: ring.targetRadius + ring.gap + ring.light
        color: "transparent"
        border.width: ring.light
        border.color: ZelColor.background
    }

    Connections {
        target: ring.target !== null ? ring.Window.window : null
        function onAfterAnimating() { ring.place() }
    }
}
