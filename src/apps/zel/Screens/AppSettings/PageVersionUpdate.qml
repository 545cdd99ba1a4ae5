import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0
import UtilsQt 1.0

// The running version, the version on offer and the manual check.
Item {
    id: root

    property QtObject updateModule: null

    readonly property bool checking: updateModule !== null && updateModule.updatesCheckInProgress === true
    readonly property bool updateAvailable: updateModule !== null && updateModule.updateAvailable === true
    // Until an index has been read, "up to date" would be a guess.
    readonly property bool checked: updateModule !== null && updateModule.updatesChecked === true
    readonly property bool offerShown: updateModule !== null && updateModule.swUpdateIsDisabled !== true

    Column {
        width: 304
        anchors.centerIn: parent
        spacing: 15

        ZelLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("SW Version")
            font: ZelFont.largeRegular
        }

        RowLayout {
            width: parent.width
            visible: !root.checking

            ZelLabel {
                Layout.minimumWidth: implicitWidth
                text: qsTr("Current version")
                font: ZelFont.mediumRegular
                color: ZelColor.secondaryGrey
            }
            Item { Layout.fillWidth: true }
            // A package's version is longer than the row has room for beside
            // the label: it is shown in full, on a second line where needed.
            ZelLabel {
                objectName: "currentVersion"
                Layout.fillWidth: true
                Layout.maximumWidth: implicitWidth
                horizontalAlignment: Text.AlignRight
                wrapMode: Text.Wrap
                text: Qt.application.version
                font: ZelFont.mediumRegular
            }
            IconButton {
                id: copyButton
                objectName: "copyVersion"
                buttonType: IconButton.Type.Copy
                onClicked: {
                    QmlUtils.clipboardSetText(Qt.application.version)
                    copiedTip.open()
                }

                ZelToolTip {
                    id: copiedTip
                    objectName: "copiedTip"
                    text: qsTr("Copied")
                    timeout: 3000
                }
            }
        }

        RowLayout {
            width: parent.width
            visible: root.offerShown && !root.checking

            ZelLabel {
                text: qsTr("Update available")
                font: ZelFont.mediumRegular
                color: ZelColor.secondaryGrey

                ZelDotTag {
                    objectName: "pageDot"
                    visible: root.updateAvailable
                }
            }
            Item { Layout.fillWidth: true }
            ZelLabel {
                objectName: "newVersion"
                text: root.updateAvailable ? root.updateModule.newSwVersion
                                           : root.checked ? qsTr("up to date") : qsTr("not checked yet")
                font: ZelFont.mediumRegular
            }
        }

        ZelButton {
            objectName: "checkForUpdate"
            width: parent.width
            visible: root.offerShown && !root.checking
            text: qsTr("Check for Update")
            onClicked: root.updateModule.checkUpdates(true)
        }

        Row {
            objectName: "checkingRow"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 25
            spacing: 40
            visible: root.checking

            ZelBusyIndicator {
                running: root.checking
            }
            ZelLabel {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Checking for update...")
            }
        }
    }
}
