import QtQuick 2.15
import Global 1.0
import Controls 1.0

// The program's version, and the newer one when the update service knows of it.
Item {
    id: root

    property QtObject updateModule: null
    readonly property bool updateAvailable: updateModule !== null && updateModule.updateAvailable === true

    Column {
        anchors.centerIn: parent
        width: 400
        spacing: 15

        ZelLabel {
            text: qsTr("Current version: v%1").arg(Qt.application.version.split("-")[0])
            font: ZelFont.largeBold
        }
        ZelLabel {
            visible: root.updateAvailable
            text: qsTr("New version available: v%1").arg(root.updateModule ? root.updateModule.newSwVersion : "")
            font: ZelFont.mediumRegular
            color: ZelColor.mainSelected
        }
    }
}
