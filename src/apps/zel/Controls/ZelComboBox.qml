import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.ComboBox {
    id: control

    // Turns an entry into the text shown for it, for example a translation.
    property var translationFunc: null
    // Whether the open list scrolls.
    property bool interactive: true

    function shownText(entry) {
        return translationFunc ? translationFunc(entry) : entry
    }

    // How much larger or smaller the box shows than its own size.
    function sceneScale() {
        if (width <= 0)
            return 1
        const left = mapToItem(null, 0, 0)
        const right = mapToItem(null, width, 0)
        return Math.abs(right.x - left.x) / width
    }

    implicitWidth: 180
    implicitHeight: 32
    leftPadding: 10
    rightPadding: 30
    hoverEnabled: true
    font: ZelFont.mediumRegular
    displayText: shownText(currentText)

    delegate: T.ItemDelegate {
        id: entry

        required property int index
        required property var model
        readonly property var entryText: control.textRole
                                         ? (Array.isArray(control.model) ? model.modelData[control.textRole]
                                                                         : model[control.textRole])
                                         : model.modelData

        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 32
        leftPadding: 10
        hoverEnabled: true
        highlighted: control.highlightedIndex === index
        font: control.font

        contentItem: Text {
            text: control.shownText(entry.entryText)
            font: entry.font
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            color: control.currentIndex === entry.index ? ZelColor.mainSelected : ZelColor.mainBlack
        }
        background: Rectangle {
            color: entry.highlighted ? ZelColor.defaultGrey : "transparent"
        }
    }

    indicator: Image {
        x: control.width - width - 10
        y: (control.height - height) / 2
        source: control.popup.visible ? "qrc:/chevron_up.svg" : "qrc:/chevron_down.svg"
    }

    contentItem: Text {
        text: control.displayText
        font: control.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: ZelColor.mainBlack
    }

    background: FieldBackground {
        field: control
        border.color: control.visualFocus || control.popup.visible ? ZelColor.mainSelected
                      : control.hovered ? ZelColor.itemGrey : ZelColor.defaultGrey
    }

    // The list scaled as the box shows on screen, so that it is as wide as
    // the box and its entries fit as the box's text does: a window scaled
    // down to a small screen scales the box, not the pop-ups over it, and a
    // list of the box's own width ran past the box and its page's column.
    popup: T.Popup {
        y: control.height + 3
        width: control.width
        transformOrigin: T.Popup.TopLeft
        onAboutToShow: scale = control.sceneScale()
        implicitHeight: Math.min(300, contentItem.implicitHeight + topPadding + bottomPadding)
        padding: 4

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            interactive: control.interactive
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
        }

        background: CardBackground {
            color: ZelColor.sideMenu2
            radius: 4
        }
    }

    DisabledVis {}
}
