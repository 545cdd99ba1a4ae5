import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import Controls 1.0
import Global 1.0

// What the haptic parameters mean: pictures of a sharp and a round tick with
// their distance, force and length, the wheel of the mouse, and one entry per
// parameter.
ZelDialogBase {
    id: root

    width: 640
    parent: T.Overlay.overlay

    // A tick picture with its three measures around it.
    component TickPicture: Item {
        property alias source: picture.source

        implicitWidth: 250 + 20
        implicitHeight: 134 + 40

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: 40
            anchors.top: parent.top
            text: qsTr("Distance")
            font: ZelFont.smallRegular
            color: ZelColor.secondaryGrey
        }
        Image {
            id: picture
            x: 20
            y: 20
            width: 250
            height: 134
            sourceSize: Qt.size(250, 134)
        }
        Text {
            x: -8
            y: 20 + 67 - height / 2 - 8
            rotation: -90
            text: qsTr("Force")
            font: ZelFont.smallRegular
            color: ZelColor.secondaryGrey
        }
        Text {
            x: 20 + 55 - width / 2
            anchors.bottom: parent.bottom
            text: qsTr("Length")
            font: ZelFont.smallRegular
            color: ZelColor.secondaryGrey
        }
    }

    component Entry: Column {
        property alias title: titleText.text
        property alias text: bodyText.text

        Layout.fillWidth: true
        spacing: 2

        Text {
            id: titleText
            font: ZelFont.mediumBold
            color: ZelColor.mainBlack
        }
        Text {
            id: bodyText
            width: parent.width
            wrapMode: Text.WordWrap
            font: ZelFont.smallRegular
            color: ZelColor.secondaryGrey
        }
    }

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true

            ZelLabel {
                Layout.fillWidth: true
                text: qsTr("Haptic pattern")
                font: ZelFont.largeBold
            }
            IconButton {
                objectName: "helpCloseTop"
                buttonType: IconButton.Type.Close
                onClicked: root.close()
            }
        }

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 20

            TickPicture { source: ZelColor.hapticsHelpImageSharpPath }
            TickPicture { source: ZelColor.hapticsHelpImageRoundPath }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 16

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 8

                Entry {
                    title: qsTr("Tick Shape")
                    text: qsTr("Defines the shape of the tactile \"bump\" you feel with each tick of the wheel.")
                }
                Entry {
                    title: qsTr("Tick Distance")
                    text: qsTr("Sets how often you feel a tick as you scroll — smaller values mean more frequent bumps.")
                }
                Entry {
                    title: qsTr("Tick Force")
                    text: qsTr("Controls how strong each haptic tick feels — from subtle to intense feedback.")
                }
                Entry {
                    title: qsTr("Tick Length")
                    text: qsTr("Controls duration of each haptic pulse. Affects how long each feedback event lasts.")
                }
                Entry {
                    title: qsTr("Speed compensation")
                    text: qsTr("Increase or decrease scroll resistance when the wheel is turned faster.")
                }
                Entry {
                    title: qsTr("Freewheel thresh")
                    text: qsTr("Speed threshold at which the wheel should begin to “freewheel.")
                }
            }
            Item {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 160
                implicitHeight: 176

                Image {
                    anchors.centerIn: parent
                    width: 160
                    height: 176
                    sourceSize: Qt.size(160, 176)
                    source: ZelColor.hapticsHelpImageMousePath
                }
                Text {
                    x: 96
                    y: 30
                    rotation: -45
                    text: qsTr("Distance")
                    font: ZelFont.smallRegular
                    color: ZelColor.secondaryGrey
                }
            }
        }

        ZelButton {
            objectName: "helpCloseBottom"
            Layout.alignment: Qt.AlignRight
            Layout.preferredWidth: 120
            text: qsTr("Close")
            onClicked: root.close()
        }
    }
}
