import QtQuick 2.15
import Global 1.0
import Controls 1.0
import UtilsQt 1.0

// Shown over the content while no device is listed. When a supported device
// is plugged in but its nodes are not the user's to open, it says so and gives
// the commands that install the udev rules instead of the general hint.
Rectangle {
    id: root

    // A supported device was found that the user may not open.
    property bool accessDenied: false
    // The udev rules file installed with the program (absolute), or empty when
    // the program runs from a build of its source tree: then the README's
    // commands, which run in the source folder.
    property string udevRulesFile: ""
    readonly property string udevCommands: "sudo install -m 644 "
                                           + (udevRulesFile !== "" ? shellQuoted(udevRulesFile)
                                                                   : "dist/linux/70-zelmar-hid.rules")
                                           + " /etc/udev/rules.d/\n"
                                           + "sudo udevadm control --reload && sudo udevadm trigger"

    // One word for a POSIX shell, whatever the path holds.
    function shellQuoted(text) {
        return /^[A-Za-z0-9_\/.,:=+@%-]+$/.test(text) ? text : "'" + text.replace(/'/g, "'\\''") + "'"
    }

    color: ZelColor.sideMenu2

    // Presses do not reach the content below; the top strip stays above.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Image {
        id: sideBar
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        fillMode: Image.PreserveAspectCrop
        source: ZelColor.noDeviceSideBarPath
    }

    CardShadow {
        anchors.fill: card
        source: card
        color: "#d0d0d0"
        radius: 12
        samples: 17
        softSpread: 10
        horizontalOffset: 1
        verticalOffset: 1
    }

    Rectangle {
        id: card
        anchors.left: sideBar.right
        anchors.leftMargin: 60
        anchors.verticalCenter: parent.verticalCenter
        width: 930
        height: 640
        radius: 8
        color: ZelColor.background

        Image {
            id: logo
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.topMargin: 70
            width: 285
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 570
            source: "qrc:/images/logo.svg"
        }

        Text {
            id: title
            objectName: "noDeviceTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: logo.bottom
            anchors.topMargin: root.accessDenied ? 90 : 170
            width: Math.min(implicitWidth, parent.width - 120)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.accessDenied ? qsTr("A Vorlan device was found, but you may not open it")
                                    : qsTr("No Vorlan device detected")
            font: ZelFont.largeBold
            color: ZelColor.mainBlack
        }

        Text {
            id: hint
            objectName: "noDeviceHint"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: 15
            visible: !root.accessDenied
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Please make sure that the application supports your device, then check") + "\n"
                  + qsTr("the USB connection between the device and computer and ensure that") + "\n"
                  + qsTr("it is firmly attached to the USB port.")
            font: ZelFont.mediumRegular
            color: ZelColor.mainBlack
        }

        Column {
            id: accessHelp
            objectName: "accessDeniedHelp"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: 15
            width: parent.width - 120
            spacing: 15
            visible: root.accessDenied

            Text {
                objectName: "accessDeniedExplanation"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.udevRulesFile !== ""
                      ? qsTr("Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal; the device then appears by itself.")
                      : qsTr("Its USB connection belongs to another user: the udev rules that give it to you are not installed or not applied yet. Install them with these two commands in a terminal, in the folder of the program's source code; the device then appears by itself.")
                font: ZelFont.mediumRegular
                color: ZelColor.mainBlack
            }

            Rectangle {
                width: parent.width
                height: commands.implicitHeight + 24
                radius: 4
                color: ZelColor.sideMenu2

                TextEdit {
                    id: commands
                    objectName: "udevCommands"
                    anchors.left: parent.left
                    anchors.right: copyButton.left
                    anchors.leftMargin: 14
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    text: root.udevCommands
                    font.family: "monospace"
                    font.pixelSize: 13
                    color: ZelColor.mainBlack
                    selectionColor: ZelColor.mainSelected
                    selectedTextColor: ZelColor.selected
                }
                IconButton {
                    id: copyButton
                    objectName: "copyUdevCommands"
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    buttonType: IconButton.Type.Copy
                    onClicked: {
                        QmlUtils.clipboardSetText(root.udevCommands)
                        copiedTip.open()
                    }

                    ZelToolTip {
                        id: copiedTip
                        text: qsTr("Copied")
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: root.accessDenied ? accessHelp.bottom : hint.bottom
            anchors.topMargin: root.accessDenied ? 40 : 170
            spacing: 6

            ZelLabel {
                text: qsTr("Supported devices:")
                font: ZelFont.largeRegular
                color: ZelColor.secondaryGrey
            }
            ZelClickableLabel {
                text: qsTr("www.vorlan.com")
                url: "https://www.vorlan.com"
                font: ZelFont.largeRegular
                color: ZelColor.mainSelected
            }
        }
    }
}
