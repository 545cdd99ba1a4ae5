import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// An entry of ZelContextMenu.
T.MenuItem {
    id: control

    implicitWidth: 120
    implicitHeight: 40
    leftPadding: 10
    rightPadding: 10
    hoverEnabled: true
    font: ZelFont.mediumRegular

    contentItem: Text {
        text: control.text
        font: control.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: ZelColor.mainBlack
        // Not DisabledVis: a menu takes every item that appears beside its
        // entries, the layer's effect item too, for one more (blank) entry.
        opacity: control.enabled ? 1 : 0.5
    }

    background: Rectangle {
        color: control.highlighted || control.visualFocus ? ZelColor.defaultGrey : "transparent"
    }
}
