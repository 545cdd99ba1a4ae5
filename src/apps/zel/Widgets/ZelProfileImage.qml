import QtQuick 2.15
import Global 1.0
import Controls 1.0
import UtilsQt 1.0

// The round picture of a software profile. With an edit button (or a
// double-click, when allowed) it asks for a new picture: imageRequested() is
// answered by whoever owns the image file dialog, which hands the chosen file
// to imageChosen(file); the owner then makes it the new source.
Item {
    id: root

    property int size: 48
    property url source
    property bool interactive: false
    property bool showEditButton: false
    property bool doubleClickEdit: false
    property bool selected: false
    property bool profileButtonHovered: false
    readonly property bool hovered: mouse.containsMouse || editButton.hovered
    readonly property bool loading: picture.status === Image.Loading

    signal clicked()
    signal imageRequested()

    implicitWidth: size
    implicitHeight: size

    // Cut to a circle on the CPU: the same with every renderer.
    PictureItem {
        id: picture
        anchors.fill: parent
        anchors.margins: 3
        source: root.source
        sourceSize: Qt.size(root.size * 2, root.size * 2)
        crop: true
        round: true
    }

    ZelBusyIndicator {
        anchors.centerIn: parent
        width: Math.min(50, root.size)
        height: width
        visible: root.loading
        running: visible
    }

    Rectangle {
        objectName: "profileImageBorder"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 1
        border.color: root.selected ? ZelColor.mainSelected : ZelColor.itemGrey
        visible: !root.interactive || root.hovered || root.profileButtonHovered || root.selected
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.interactive
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
        onDoubleClicked: {
            if (root.doubleClickEdit)
                root.imageRequested()
        }
    }

    // The edit button: a small disc at the bottom right.
    ZelIconButton {
        id: editButton
        objectName: "profileImageEditButton"
        readonly property real side: root.size / 3.4
        x: root.width - side
        y: root.height - side
        width: side
        height: side
        visible: root.showEditButton
        source: "qrc:/edit.svg"
        scale: side * 0.6 / 16
        focusPolicy: Qt.TabFocus
        onClicked: root.imageRequested()

        Rectangle {
            z: -1
            anchors.fill: parent
            radius: width / 2
            color: ZelColor.background
            border.width: 1
            border.color: ZelColor.itemGrey
        }
    }
}
