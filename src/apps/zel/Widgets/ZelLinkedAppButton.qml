import QtQuick 2.15
import QtQuick.Controls 2.15
import Global 1.0
import Controls 1.0

// One program linked to the profile in the profile dialog: its icon, name and
// path, with a button to unlink it (after a question).
Item {
    id: root

    required property string source
    required property string name
    required property string path
    required property string profileName
    required property bool exists
    required property bool appLinkEnabled

    readonly property bool hovered: hover.hovered
    // The width the path is elided to.
    readonly property int pathWidth: 200

    signal deleteCurrentLink()

    implicitWidth: 300
    implicitHeight: 50

    HoverHandler {
        id: hover
    }

    Image {
        id: icon
        objectName: "linkedAppIcon"
        anchors.verticalCenter: parent.verticalCenter
        width: 38
        height: 38
        sourceSize: Qt.size(38, 38)
        source: root.source
        opacity: root.exists && root.appLinkEnabled ? 1.0 : 0.4

        // Where the system has no icon for the program: its initial.
        Rectangle {
            anchors.fill: parent
            radius: 8
            visible: icon.status !== Image.Ready
            color: ZelColor.defaultGrey

            Text {
                anchors.centerIn: parent
                text: root.name.charAt(0)
                font: ZelFont.largeBold
                color: ZelColor.secondaryGrey
            }
        }
    }

    // Marks a program that is no longer where it was linked.
    TintedImage {
        id: missingMark
        objectName: "linkedAppMissing"
        x: icon.x + icon.width - width + 4
        y: icon.y + icon.height - height + 4
        width: 16
        height: 16
        sourceSize: Qt.size(32, 32)
        source: "qrc:/exclamation_transparent.svg"
        color: ZelColor.mainSelected
        visible: !root.exists

        HoverHandler {
            id: missingHover
        }
        ZelToolTip {
            text: qsTr("The app was deleted or moved from its previous location.")
            visible: missingHover.hovered
        }
    }

    Column {
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        enabled: root.appLinkEnabled

        ZelLabel {
            objectName: "linkedAppName"
            text: root.name
            textFormat: Text.PlainText
            font: ZelFont.mediumRegular
        }
        ZelLabel {
            id: pathLabel
            objectName: "linkedAppPath"
            width: Math.min(implicitWidth, root.pathWidth)
            text: root.path
            textFormat: Text.PlainText
            color: ZelColor.secondaryGrey
            elide: Text.ElideMiddle

            HoverHandler {
                id: pathHover
            }
            ZelToolTip {
                text: root.path
                visible: pathHover.hovered && pathLabel.truncated
            }
        }
    }

    ZelIconButton {
        id: trash
        objectName: "linkedAppRemove"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        source: "qrc:/trash.svg"
        visible: root.hovered && root.appLinkEnabled
        onClicked: unlinkQuestion.open()
    }

    ZelPopup {
        id: unlinkQuestion
        objectName: "linkedAppUnlinkQuestion"
        parent: Overlay.overlay
        headerText: qsTr("Message")
        bodyText: qsTr("Do you want to unlink %1 from %2?").arg(root.name).arg(root.profileName)
        acceptText: qsTr("Yes")
        rejectText: qsTr("No")
        enableCancelButton: true
        onAccepted: root.deleteCurrentLink()
    }
}
