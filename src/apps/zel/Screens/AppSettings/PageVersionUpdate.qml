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
    // The least room left at each side of the page's column.
    readonly property int sideMargin: 40

    Column {
        // Wide enough for the whole version beside its label where the page
        // has room; never wider than the page.
        width: Math.min(Math.max(304, Math.ceil(versionRow.implicitWidth)), root.width - 2 * root.sideMargin)
        anchors.centerIn: parent
        spacing: 15

        ZelLabel {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("SW Version")
            font: ZelFont.largeRegular
        }

        RowLayout {
            id: versionRow
            width: parent.width
            visible: !root.checking

            ZelLabel {
                Layout.minimumWidth: implicitWidth
                text: qsTr("Current version")
                font: ZelFont.mediumRegular
                color: ZelColor.secondaryGrey
            }
            Item { Layout.fillWidth: true }
            // A package's version is long: on one line, and where even the
            // page is too narrow for it, shortened in the middle with the
            // whole of it in a tooltip.
            ZelLabel {
                id: versionLabel
                objectName: "currentVersion"
                // Whole pixels: the layout gives its items whole widths.
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideMiddle
                text: Qt.application.version
                font: ZelFont.mediumRegular

                HoverHandler {
                    id: versionHover
                }
                ZelToolTip {
                    objectName: "currentVersionTip"
                    text: Qt.application.version
                    timeout: 0
                    visible: versionHover.hovered && versionLabel.truncated
                }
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
