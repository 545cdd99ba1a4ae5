import QtQuick 2.15
import QtQuick.Controls 2.15
import Global 1.0
import Controls 1.0

// One row of the profiles menu: the picture, the title (edited in place by a
// double-click), a drag handle to reorder and a menu of the row's actions.
//
// The drag is the row's own: while dragActive, dragY is the row's top in its
// parent (within dragMinY and dragMaxY) and the menu places the row there.
FocusScope {
    id: root

    property url profilePicture
    property string profileTitle
    required property bool removeAllowed
    property bool highlighted: false
    property real dragMinY: 0
    property real dragMaxY: 0
    property real dragY: 0
    readonly property bool dragActive: dragArea.dragging
    readonly property bool hasTabFocusItems: activeFocus
    readonly property bool hovered: hover.hovered
    readonly property bool titleEditing: titleEditor.visible
    readonly property bool menuOpen: rowMenu.visible

    signal clicked()
    signal imageRequested()
    signal dragPressed()
    signal dragMoved()
    signal dragReleased()
    signal dragCanceled()
    signal editTriggered()
    signal duplicateTriggered()
    signal exportTriggered()
    signal removeTriggered()

    // The title editor takes at most this many characters.
    readonly property int maxTitleLength: 40

    implicitHeight: 50
    implicitWidth: 300
    activeFocusOnTab: true

    function startTitleEdit() {
        if (!highlighted)
            return
        titleEditor.text = profileTitle
        titleEditor.visible = true
        titleEditor.forceActiveFocus()
        titleEditor.selectAll()
    }

    function finishTitleEdit() {
        if (!titleEditor.visible)
            return
        titleEditor.visible = false
        const title = titleEditor.text.trim()
        if (title !== "")
            profileTitle = title
        titleEditor.text = profileTitle
    }

    function openMenu() {
        rowMenu.popup(dotsButton, 0, dotsButton.height)
    }

    HoverHandler {
        id: hover
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: {
            if (root.highlighted)
                return root.hovered ? ZelColor.itemBackgroundSelectedHovered : ZelColor.itemBackgroundSelected
            return root.hovered ? ZelColor.itemBackgroundHovered : "transparent"
        }
        border.width: root.activeFocus && !titleEditor.activeFocus ? 1 : 0
        border.color: ZelColor.mainBlack
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }

    ZelProfileImage {
        id: picture
        objectName: "profileButtonImage"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        size: 48
        source: root.profilePicture
        interactive: true
        doubleClickEdit: true
        selected: root.highlighted
        profileButtonHovered: root.hovered
        onClicked: root.clicked()
        onImageRequested: root.imageRequested()
    }

    Text {
        id: title
        objectName: "profileButtonTitle"
        anchors.left: picture.right
        anchors.leftMargin: 14
        anchors.right: tools.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: root.profileTitle
        textFormat: Text.PlainText
        visible: !titleEditor.visible
        elide: Text.ElideRight
        font: ZelFont.mediumRegular
        color: ZelColor.mainBlack

        MouseArea {
            anchors.fill: parent
            onClicked: root.clicked()
            onDoubleClicked: root.startTitleEdit()
        }
    }

    ZelTextField {
        id: titleEditor
        objectName: "profileButtonTitleEditor"
        // As tall as its text, over the title's width.
        anchors.left: title.left
        anchors.right: title.right
        anchors.verticalCenter: parent.verticalCenter
        visible: false
        maximumLength: root.maxTitleLength
        font: ZelFont.mediumRegular
        onEditingFinished: root.finishTitleEdit()
        onActiveFocusChanged: {
            if (!activeFocus)
                root.finishTitleEdit()
        }
        Keys.onEscapePressed: root.finishTitleEdit()
    }

    Row {
        id: tools
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        ZelIconButton {
            id: dotsButton
            objectName: "profileButtonMenu"
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            source: "qrc:/three_dots.svg"
            visible: root.hovered || root.activeFocus || rowMenu.visible
            focusPolicy: Qt.TabFocus
            onClicked: root.openMenu()
        }

        // The drag handle shows while the row is hovered.
        TintedImage {
            id: handle
            objectName: "profileButtonDragHandle"
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            sourceSize: Qt.size(32, 32)
            source: "qrc:/drag.svg"
            color: dragArea.pressed ? ZelColor.mainSelected : ZelColor.itemGrey
            opacity: root.hovered || root.dragActive ? 1 : 0

            MouseArea {
                id: dragArea

                property bool dragging: false
                property real pressOffset: 0

                function pointerY(mouse) {
                    return mapToItem(root.parent, mouse.x, mouse.y).y
                }

                anchors.fill: parent
                anchors.margins: -6
                enabled: handle.opacity > 0 || dragging
                cursorShape: dragging ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                preventStealing: true
                onPressed: {
                    pressOffset = pointerY(mouse) - root.y
                    root.dragY = root.y
                    dragging = true
                    root.dragPressed()
                }
                onPositionChanged: {
                    if (!dragging)
                        return
                    root.dragY = Math.max(root.dragMinY, Math.min(root.dragMaxY, pointerY(mouse) - pressOffset))
                    root.dragMoved()
                }
                onReleased: {
                    if (!dragging)
                        return
                    dragging = false
                    root.dragReleased()
                }
                onCanceled: {
                    if (!dragging)
                        return
                    dragging = false
                    root.dragCanceled()
                }
            }
        }
    }

    ZelContextMenu {
        id: rowMenu
        objectName: "profileButtonContextMenu"

        Action {
            text: qsTr("Edit")
            onTriggered: root.editTriggered()
        }
        Action {
            text: qsTr("Duplicate")
            onTriggered: root.duplicateTriggered()
        }
        Action {
            text: qsTr("Export")
            onTriggered: root.exportTriggered()
        }
        Action {
            text: qsTr("Remove")
            enabled: root.removeAllowed
            onTriggered: root.removeTriggered()
        }
    }

    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onMenuPressed: root.openMenu()
}
