import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// Shows a colour and opens the colour picker. While the picker is open the
// caller sees every change at once; rejecting the picker restores what the
// caller had when it opened.
T.AbstractButton {
    id: control

    property color currentColor: "red"
    property bool isRandom: false
    property bool randomColorAvailable: false
    // Where the picker opens: centred on the window, or on this item.
    property Item dialogParent: null
    // A position inside dialogParent; NaN keeps the picker centred.
    property real dialogX: NaN
    property real dialogY: NaN
    readonly property alias colorDialog: dialog
    // Handed to the picker (see ZelColorPickerDialog); the application's own
    // unless the caller gives others.
    property var favoriteColorsModel: ZelGlobals.favoriteColorsModel
    property QtObject pathsSettings: ZelGlobals.pathsSettings

    // What the picker restores on reject.
    property color colorAtOpen
    property bool randomAtOpen: false

    implicitWidth: 86
    implicitHeight: 32
    hoverEnabled: true

    onClicked: openDialog()
    onVisibleChanged: {
        if (!visible && dialog.visible)
            dialog.reject()
    }
    onCurrentColorChanged: {
        if (dialog.visible)
            dialog.currentColor = currentColor
    }
    onIsRandomChanged: {
        if (dialog.visible)
            dialog.isRandom = isRandom
    }

    function openDialog() {
        colorAtOpen = currentColor
        randomAtOpen = isRandom
        dialog.currentColor = currentColor
        dialog.isRandom = isRandom
        dialog.open()
    }

    background: Rectangle {
        radius: 4
        color: ZelColor.backgroundGrey
        border.width: 1
        border.color: control.visualFocus || control.hovered || dialog.visible ? ZelColor.mainSelected
                                                                              : ZelColor.defaultGrey
    }

    contentItem: Item {
        Rectangle {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 20
            radius: 2
            color: control.currentColor
            visible: !control.isRandom
        }
        Image {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 20
            source: "qrc:/rainbow.svg"
            visible: control.isRandom
        }
        Image {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            source: ZelColor.colorTrinagleIcon
        }
    }

    ZelColorPickerDialog {
        id: dialog

        parent: control.dialogParent ? control.dialogParent : T.Overlay.overlay
        // Pushed in from the window's edge (a short window), the card keeps
        // room for its shadow rather than sitting on the edge.
        margins: 16
        x: isNaN(control.dialogX) ? Math.round((parent.width - width) / 2) : control.dialogX
        y: isNaN(control.dialogY) ? Math.round((parent.height - height) / 2) : control.dialogY
        randomColorAvailable: control.randomColorAvailable
        favoriteColorsModel: control.favoriteColorsModel
        pathsSettings: control.pathsSettings

        onCurrentColorChanged: {
            if (visible)
                control.currentColor = currentColor
        }
        onIsRandomChanged: {
            if (visible)
                control.isRandom = isRandom
        }
        onRejected: {
            control.currentColor = control.colorAtOpen
            control.isRandom = control.randomAtOpen
        }
    }

    DisabledVis {}
}
