import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A pop-up menu; fill it with Action or MenuItem entries.
T.Menu {
    id: control

    modal: true
    dim: false
    padding: 0
    implicitWidth: 120
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding

    delegate: ZelContextMenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        model: control.contentModel
        interactive: false
        clip: true
        currentIndex: control.currentIndex
    }

    background: CardBackground {
        implicitWidth: 120
        color: ZelColor.background
        radius: 4
    }

    T.Overlay.modal: Rectangle {
        color: "transparent"
    }
}
