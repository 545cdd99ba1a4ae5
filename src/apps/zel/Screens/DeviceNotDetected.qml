import QtQuick 2.15
import Global 1.0
import Controls 1.0

// Shown over the content while no device is listed.
Rectangle {
    id: root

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
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: logo.bottom
            anchors.topMargin: 170
            text: qsTr("No Vorlan device detected")
            font: ZelFont.largeBold
            color: ZelColor.mainBlack
        }

        Text {
            id: hint
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: 15
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Please make sure that the application supports your device, then check") + "\n"
                  + qsTr("the USB connection between the device and computer and ensure that") + "\n"
                  + qsTr("it is firmly attached to the USB port.")
            font: ZelFont.mediumRegular
            color: ZelColor.mainBlack
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: hint.bottom
            anchors.topMargin: 170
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
