import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A tab of a control panel.
T.AbstractButton {
    id: control

    property bool selected: true
    readonly property bool mousePressDisablesVisualFocus: true

    implicitWidth: 110
    implicitHeight: 110
    hoverEnabled: true
    font: ZelFont.largeBold

    // Tabbing onto the tab that is already shown would be a dead stop; hand
    // the focus on in the same direction, once this focus change is through.
    onVisualFocusChanged: {
        if (visualFocus && selected && (focusReason === Qt.TabFocusReason || focusReason === Qt.BacktabFocusReason))
            Qt.callLater(passFocusOn, focusReason)
    }

    function passFocusOn(reason) {
        if (!activeFocus)
            return
        const next = nextItemInFocusChain(reason === Qt.TabFocusReason)
        if (next && next !== control)
            next.forceActiveFocus(reason)
    }

    contentItem: Item {
        Text {
            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.leftMargin: 20
            anchors.bottomMargin: 25
            width: parent.width - 40
            text: control.text
            font: control.font
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            elide: Text.ElideRight
            color: control.selected || control.visualFocus || control.hovered ? ZelColor.mainBlack : ZelColor.itemGrey
        }
    }

    background: Rectangle {
        color: control.selected ? ZelColor.sideMenu2 : ZelColor.sideMenu1
    }

    DisabledVis {}
}
