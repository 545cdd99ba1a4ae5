import QtQuick 2.15
import QtQml.Models 2.15
import QtQuick.Controls 2.15
import CppTypes 1.0
import UtilsQt 1.0
import Global 1.0

// The horizontal list of connected devices at the bottom of the device panel;
// a click selects a device. `model` is a filtered view over the devices list
// model (hidden devices left out); `mode` decides which picture each entry
// shows.
Item {
    id: root

    property var model: null
    property int mode: 0
    // The modes in which the lighting picture is not shown.
    property var plainPictureModes: []
    readonly property int count: list.count
    readonly property real triangleHalf: 11
    readonly property bool overflows: list.contentWidth > list.width

    // Between the cards' bottom edge and the list's: the list clips there,
    // and a window scaled down would round the cards' bottom border away.
    readonly property int bottomGap: 2

    // The scroll bar's row is kept below the entries, so a sixth device moves nothing.
    implicitHeight: 122 + triangleHalf + bottomGap + scrollRow.height

    // The selected entry in full view: after a selection, after the entry grew
    // to its selected width, and after the strip's width changed.
    function showSelected() {
        for (let i = 0; i < rows.count; ++i) {
            const row = rows.objectAt(i)
            if (row && row.selected && i < list.count) {
                list.positionViewAtIndex(i, ListView.Contain)
                return
            }
        }
    }

    // Every row's selection, also of the rows whose entries are not made yet.
    Instantiator {
        id: rows
        model: root.model
        delegate: QtObject {
            readonly property bool selected: model.isSelected === true
            onSelectedChanged: if (selected) Qt.callLater(root.showSelected)
        }
    }

    ListView {
        id: list
        objectName: "devicesList"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 122 + root.triangleHalf + root.bottomGap
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        spacing: 25
        // Entries beyond the strip stay inside it; room is left for the warning
        // triangle on the last entry's corner.
        clip: true
        rightMargin: root.triangleHalf
        model: root.model
        ScrollBar.horizontal: scrollBar
        onWidthChanged: Qt.callLater(root.showSelected)
        onCountChanged: Qt.callLater(root.showSelected)

        delegate: DevicesListDelegate {
            id: entry
            objectName: "deviceEntry" + index
            anchors.bottom: parent ? parent.bottom : undefined
            anchors.bottomMargin: root.bottomGap
            itemName: model.modelName ? model.modelName : ""
            itemImageScale: model.modelPictureScale ? model.modelPictureScale : 1.0
            itemIsSelected: model.isSelected === true
            controllerPtr: model.controller !== undefined ? model.controller : null
            itemImageSource: {
                const showIcon = (entry.deviceInfo !== null && entry.deviceInfo.forceModelIcon) || entry.dongleWithoutPartner
                if (showIcon && model.modelIcon && QmlUtils.isImageUrl(model.modelIcon))
                    return model.modelIcon
                if (root.plainPictureModes.indexOf(root.mode) < 0 && model.lightingsModelPicture
                        && QmlUtils.isImageUrl(model.lightingsModelPicture))
                    return model.lightingsModelPicture
                return model.modelPicture ? model.modelPicture : ""
            }
            onClicked: model.isSelected = true
            onWidthChanged: if (itemIsSelected) Qt.callLater(root.showSelected)
            // An entry that Tab reaches beyond the strip's ends comes into view.
            onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(index, ListView.Contain)
        }
    }

    // An ordinary wheel turns up and down, which a sideways list does not
    // take: the strip moves sideways with it, 60 pixels a notch, as a list
    // scrolls three lines of 20. Clicks and a sideways wheel go through.
    MouseArea {
        objectName: "devicesWheel"
        anchors.fill: list
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => {
            if (wheel.angleDelta.x !== 0 || wheel.angleDelta.y === 0 || !root.overflows) {
                wheel.accepted = false
                return
            }
            const step = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 2
            const first = list.originX - list.leftMargin
            const last = list.originX + list.contentWidth + list.rightMargin - list.width
            list.contentX = Math.max(first, Math.min(last, list.contentX - step))
        }
    }

    // The gap under the cards comes out of the scroll bar's row: the strip
    // keeps its height, which the window's column has no pixel to spare for.
    Item {
        id: scrollRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: list.bottom
        height: 10 - root.bottomGap

        ScrollBar {
            id: scrollBar
            objectName: "devicesScrollBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            orientation: Qt.Horizontal
            // Shown whenever entries lie outside the strip, not only while scrolling.
            policy: root.overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
    }
}
