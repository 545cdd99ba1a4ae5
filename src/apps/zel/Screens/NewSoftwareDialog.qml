import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import Global 1.0
import Controls 1.0

// The software update's status: up to date, downloading with its progress and
// a cancel button, failed and why, or a check already running (it closes when
// that check ends, whose outcome then shows).
ZelDialogBase {
    id: root

    enum Status { UpToDate, Downloading, Fail, Checking }

    property QtObject updateModule: null
    property int status: NewSoftwareDialog.Status.Fail

    readonly property bool downloading: status === NewSoftwareDialog.Status.Downloading
    readonly property bool checking: status === NewSoftwareDialog.Status.Checking
    readonly property string failureReason: {
        switch (updateModule !== null ? updateModule.failureReason : "") {
        case "noServer": return qsTr("No update server is configured.")
        case "noAnswer": return qsTr("The update server did not answer.")
        case "serverError": return qsTr("The update server reported an error.")
        case "untrusted": return qsTr("The update server could not be trusted.")
        case "damagedList": return qsTr("The update list is damaged.")
        case "damagedDownload": return qsTr("The download is damaged.")
        case "notStarted": return qsTr("The installer could not be started.")
        }
        return ""
    }

    function openByStatus(newStatus) {
        status = newStatus
        open()
    }

    closePolicy: downloading ? T.Popup.NoAutoClose : (T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside)

    onVisibleChanged: {
        if (visible)
            statusButton.forceActiveFocus()
    }

    Connections {
        target: root.updateModule
        ignoreUnknownSignals: true

        function onUpdatesCheckInProgressChanged() {
            if (root.checking && !root.updateModule.updatesCheckInProgress)
                root.close()
        }
    }

    contentItem: DialogColumnLayout {
        spacing: 15

        ZelLabel {
            objectName: "statusTitle"
            Layout.fillWidth: true
            font: ZelFont.largeBold
            text: {
                switch (root.status) {
                case NewSoftwareDialog.Status.UpToDate: return qsTr("Up to date")
                case NewSoftwareDialog.Status.Downloading: return qsTr("New Update")
                case NewSoftwareDialog.Status.Checking: return qsTr("Check for Update")
                }
                return qsTr("Oops...")
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: ZelColor.defaultGrey
        }
        ZelLabel {
            objectName: "statusText"
            Layout.fillWidth: true
            Layout.topMargin: 15
            font: ZelFont.largeRegular
            wrapMode: Text.WordWrap
            text: {
                switch (root.status) {
                case NewSoftwareDialog.Status.UpToDate: return qsTr("No new updates found!")
                case NewSoftwareDialog.Status.Downloading: return qsTr("Software downloading...")
                case NewSoftwareDialog.Status.Checking: return qsTr("Checking for update...")
                }
                return qsTr("Something went wrong!")
            }
        }
        ZelLabel {
            objectName: "statusReason"
            Layout.fillWidth: true
            visible: root.status === NewSoftwareDialog.Status.Fail && text !== ""
            font: ZelFont.smallRegular
            color: ZelColor.secondaryGrey
            wrapMode: Text.WordWrap
            text: root.failureReason
        }
        ZelBusyIndicator {
            objectName: "statusBusy"
            Layout.alignment: Qt.AlignHCenter
            visible: root.checking
            running: root.checking
        }
        ZelProgressBar {
            objectName: "statusProgress"
            Layout.fillWidth: true
            visible: root.downloading
            value: root.updateModule !== null ? root.updateModule.updateDownloadProgress : 0
        }
        ZelButton {
            id: statusButton
            objectName: "statusButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 15
            highlighted: true
            text: root.downloading ? qsTr("Cancel") : qsTr("Ok")
            onClicked: {
                if (root.downloading && root.updateModule !== null)
                    root.updateModule.rejectUpdate()
                root.close()
            }
        }
    }
}
