import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// The base of every dialog: modal, centred on its parent by default, closed
// by Escape and by a press outside unless the close policy says otherwise.
T.Dialog {
    id: control

    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    width: 550
    implicitHeight: Math.max(implicitHeaderHeight + implicitFooterHeight + implicitContentHeight
                             + topPadding + bottomPadding, implicitBackgroundHeight)
    // Kept inside the window: where centring on its parent would reach past
    // the window's edge (a small screen scales the window, not its dialogs),
    // the dialog moves in rather than being cut or squeezed.
    margins: 0
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 17
    leftPadding: 30
    rightPadding: 30
    font: ZelFont.mediumRegular

    background: CardBackground {
        color: ZelColor.background
        radius: 8
        shadowRadius: 16
    }

    T.Overlay.modal: Rectangle {
        color: "#66000000"
    }
}
