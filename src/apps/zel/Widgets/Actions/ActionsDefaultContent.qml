import QtQuick 2.15
import Controls 1.0
import Global 1.0

// What the User Keys screen shows while the device has no user key.
Column {
    id: root

    signal createClicked()

    spacing: 16

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        source: "qrc:/create_key.svg"
    }
    ZelLabel {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Create a new User Key")
        font: ZelFont.mediumRegular
        color: ZelColor.secondaryGrey
    }
    ZelButton {
        objectName: "createButton"
        anchors.horizontalCenter: parent.horizontalCenter
        rounded: true
        text: qsTr("Create")
        onClicked: root.createClicked()
    }
}
