import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import Global 1.0
import Controls 1.0

// The software update's status: up to date, downloading with its progress and
// a cancel button, or failed.
ZelDialogBase {
    id: root

    enum Status { UpToDate, Downloading, Fail }

    property QtObject updateModule: null
    property int status: NewSoftwareDialog.Status.Fail

    readonly property bool downloading: status === NewSoftwareDialog.Status.Downloading

    function openByStatus(newStatus) {
        status = newStatus
        open()
    }

    closePolicy: downloading ? T.Popup.NoAutoClose : (T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside)

    onVisibleChanged: {
        if (visible)
            statusButton.forceActiveFocus()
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
                }
                return qsTr("Something went wrong!")
            }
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
