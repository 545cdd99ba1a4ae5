import QtQuick 2.15
import Global 1.0
import Controls 1.0

// What SOCD does, with a picture of each state.
ZelDialogBase {
    id: root

    readonly property string theme: ZelColor.resolvedThemeName === ThemeNames.dark ? "dark" : "light"

    width: 510
    leftPadding: 20
    rightPadding: 20

    component Picture: Column {
        property string side
        property string caption
        spacing: 6

        Image {
            width: 215
            height: 127
            sourceSize: Qt.size(430, 254)
            source: "qrc:/images/socd_help_%1_%2.svg".arg(parent.side).arg(root.theme)
        }
        Text {
            width: 215
            horizontalAlignment: Text.AlignHCenter
            text: parent.caption
            font: ZelFont.mediumBold
            color: ZelColor.mainBlack
        }
    }

    contentItem: Column {
        spacing: 16

        Text {
            text: qsTr("Vernil step description")
            font: ZelFont.largeBold
            color: ZelColor.mainBlack
        }
        Row {
            spacing: 40
            Picture { objectName: "helpOff"; side: "left"; caption: qsTr("Vernil step OFF") }
            Picture { objectName: "helpOn"; side: "right"; caption: qsTr("Vernil step ON") }
        }
        Text {
            width: root.availableWidth
            // The text brings its own line breaks; longer lines than the dialog still wrap.
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            text: qsTr("Standard gaming keyboards cancel out opposing inputs (like A + D), causing your\ncharacter to stop until one key is released. Vernil Step prioritizes your last input.\nThis allows you to change directions instantly without releasing the previous key,\nensuring fluid movement during combat.")
            font.family: ZelFont.family
            color: ZelColor.secondaryGrey
        }
        ZelButton {
            objectName: "closeHelp"
            anchors.right: parent.right
            text: qsTr("Close")
            onClicked: root.close()
        }
    }
}
