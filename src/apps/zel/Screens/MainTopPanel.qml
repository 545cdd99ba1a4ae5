import QtQuick 2.15
import Global 1.0
import Controls 1.0

// The strip across the top of the frameless window: its buttons at the right,
// and a drag anywhere else moves the window.
Item {
    id: root

    property bool updateAvailable: false

    signal feedbackClicked()
    signal settingsClicked()
    signal minimizeClicked()
    signal closeClicked()
    signal startMove()

    implicitHeight: buttons.implicitHeight

    // A plain press does nothing; only a drag that becomes active moves.
    DragHandler {
        target: null
        onActiveChanged: {
            if (active)
                root.startMove()
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 20
        spacing: 12

        IconButton {
            objectName: "feedbackButton"
            buttonType: IconButton.Type.Feedback
            onClicked: root.feedbackClicked()
        }
        IconButton {
            objectName: "settingsButton"
            buttonType: IconButton.Type.Settings
            onClicked: root.settingsClicked()

            ZelDotTag {
                objectName: "updateDot"
                visible: root.updateAvailable
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 10
            color: ZelColor.defaultGrey
        }
        IconButton {
            objectName: "minimizeButton"
            buttonType: IconButton.Type.Minimize
            focusPolicy: Qt.NoFocus
            onClicked: root.minimizeClicked()
        }
        IconButton {
            objectName: "closeButton"
            buttonType: IconButton.Type.Close
            focusPolicy: Qt.NoFocus
            onClicked: root.closeClicked()
        }
    }
}
