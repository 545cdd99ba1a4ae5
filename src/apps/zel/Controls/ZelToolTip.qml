import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// Shows at once and hides after 3 s; a timeout of 0 keeps it up.
T.ToolTip {
    id: control

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 6
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    padding: 8
    delay: 0
    timeout: 3000
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent
    font: ZelFont.smallRegular

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: ZelColor.mainBlack
    }

    background: CardBackground {
        color: ZelColor.sideMenu2
        radius: 4
    }
}
