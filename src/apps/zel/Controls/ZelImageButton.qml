import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0
import UtilsQt 1.0

// One display picture of the list: shows it (animations play), and while
// hovered or focused offers "Select" in its centre and a bin in its corner.
T.AbstractButton {
    id: control

    // The picture's data URL.
    property string source
    property bool selected: false
    readonly property bool animated: source.startsWith("data:image/gif")
    readonly property bool actionsShown: hovered || activeFocus || selectButton.hovered || removeButton.hovered
    readonly property bool mousePressDisablesVisualFocus: true

    signal selectClicked()
    signal removeClicked()

    implicitWidth: 122
    implicitHeight: 74
    hoverEnabled: true

    contentItem: Item {
        clip: true
        // Stored picture text is decoded by the decoding process; animations play.
        PictureItem {
            objectName: "imagePicture"
            anchors.fill: parent
            anchors.margins: 4
            source: control.source
            animated: control.animated
        }
    }

    background: Rectangle {
        radius: 4
        color: control.hovered ? ZelColor.itemBackgroundHovered : ZelColor.itemBackground
        border.width: control.selected || control.visualFocus ? 2 : 1
        border.color: control.selected || control.visualFocus ? ZelColor.mainSelected : ZelColor.slotBorder
    }

    T.Button {
        id: selectButton
        objectName: "selectImageButton"
        anchors.centerIn: parent
        width: 57
        height: 24
        visible: control.actionsShown
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        text: qsTr("Select")
        font: ZelFont.smallRegular
        contentItem: Text {
            text: selectButton.text
            font: selectButton.font
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "#FFFFFF"
        }
        background: Rectangle {
            radius: 12
            color: selectButton.pressed ? ZelColor.mainSelectedDarken
                                        : selectButton.hovered ? ZelColor.mainSelectedHighlighted : ZelColor.mainSelected
        }
        onClicked: control.selectClicked()

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: Qt.PointingHandCursor
        }
    }

    T.Button {
        id: removeButton
        objectName: "removeImageButton"
        anchors.top: parent.top
        anchors.right: parent.right
        width: 28
        height: 28
        visible: control.actionsShown
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        contentItem: Item {
            Image {
                anchors.centerIn: parent
                width: 16
                height: 16
                sourceSize: Qt.size(16, 16)
                source: "qrc:/trash.svg"
            }
        }
        background: Rectangle {
            radius: 4
            color: removeButton.hovered ? ZelColor.itemHover : "transparent"
        }
        onClicked: control.removeClicked()

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            cursorShape: Qt.PointingHandCursor
        }
    }

    DisabledVis {}
}
