import QtQuick 2.15
import QtQuick.Layouts 1.15

// The content layout of dialogs: a column whose implicit height is computed
// rather than bound, which avoids the binding loops that wrapped texts cause
// between a dialog's width and its height. (A layout sets its own implicit
// size, so the column sits inside an item that reports the computed height.)
Item {
    id: root

    default property alias content: column.data
    property alias spacing: column.spacing
    // The interface translator; texts of another language have other heights.
    property QtObject translator: typeof ZelTranslator !== "undefined" ? ZelTranslator : null
    property real computedHeight: 0
    property real computedWidth: 0

    // Both computed, not bound: a wrapped text that a new language makes
    // longer changes the column's implicit width while the dialog lays it out.
    implicitWidth: computedWidth
    implicitHeight: computedHeight

    // The height one child asks for, or -1 when it does not count.
    function childHeight(child) {
        const margins = child.Layout.topMargin + child.Layout.bottomMargin
        let height = child.implicitHeight
        if (child.Layout.preferredHeight >= 0)
            height = child.Layout.preferredHeight
        else if (child.Layout.minimumHeight > 0)
            height = Math.max(child.Layout.minimumHeight, child.implicitHeight)
        if (height <= 0 && margins <= 0)
            return -1
        return height + margins
    }

    function computeHeight() {
        computedWidth = column.implicitWidth
        let sum = 0
        let counted = 0
        for (let i = 0; i < column.children.length; ++i) {
            const child = column.children[i]
            if (!child.visible)
                continue
            const height = childHeight(child)
            if (height < 0)
                continue
            sum += height
            ++counted
        }
        if (counted === 0)
            return
        computedHeight = sum + column.spacing * (counted - 1)
    }

    function scheduleHeight() {
        recompute.restart()
    }

    onWidthChanged: scheduleHeight()
    onVisibleChanged: {
        if (visible)
            computeHeight()
    }
    Component.onCompleted: computeHeight()

    ColumnLayout {
        id: column
        anchors.fill: parent

        onChildrenChanged: root.scheduleHeight()
        onImplicitWidthChanged: root.scheduleHeight()
        onVisibleChildrenChanged: root.scheduleHeight()
    }

    Connections {
        target: root.translator
        ignoreUnknownSignals: true
        function onLanguageChanged() {
            root.scheduleHeight()
        }
    }

    // Next event-loop turn: the children have laid out their new texts by then.
    Timer {
        id: recompute
        interval: 0
        onTriggered: root.computeHeight()
    }
}
