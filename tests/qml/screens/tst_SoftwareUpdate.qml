import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Global 1.0
import "qrc:/Screens"
import "qrc:/Screens/AppSettings"
import "../fakes"

// The software offer, the status dialog, the version page and how the main
// window opens the dialogs on the update module's signals.
Item {
    id: scene

    width: 1000
    height: 800

    FakeUpdateModule { id: updates }
    FakeNotificationSettings { id: notifications }
    FakeDevicesListModel { id: devices }
    FakeProfilesModel { id: profiles }

    Component {
        id: windowComponent
        MainWindow {
            devicesListModel: devices
            profilesModel: profiles
            updateModule: updates
            notificationSettings: notifications
            trayAvailable: true
        }
    }

    Component {
        id: statusComponent
        NewSoftwareDialog {
            parent: scene
            updateModule: updates
        }
    }

    Component {
        id: pageComponent
        PageVersionUpdate {
            width: 680
            height: 470
            updateModule: updates
        }
    }

    TestCase {
        name: "SoftwareUpdate"
        when: windowShown

        property var window: null

        function init() {
            updates.swUpdateIsDisabled = false
            updates.updatesCheckInProgress = false
            updates.updateAvailable = false
            updates.updatesChecked = true
            updates.failureReason = ""
            updates.updateInProgress = false
            updates.updateDownloadProgress = 0
            updates.description = "Faster lighting."
            updates.newSwVersion = ""
            updates.calls = []
            notifications.disabledVersions = []
            window = null
        }

        function activate(w) {
            w.requestActivate()
            tryCompare(w, "active", true)
        }

        // The main window over the fakes, active so that its dialogs take focus.
        function createWindow() {
            window = createTemporaryObject(windowComponent, scene)
            verify(window)
            tryCompare(window, "visible", true)
            activate(window)
        }

        function offer(version) {
            updates.newSwVersion = version
            updates.updateAvailable = true
        }

        function test_automaticOffer() {
            createWindow()
            offer("2.1.0")
            updates.showSwUpdateDialog(false)
            const dialog = window.softwareUpdateDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.manuallyOpened, false)
            compare(findChild(dialog.contentItem, "offerVersion").text, "2.1.0")
            compare(findChild(dialog.contentItem, "offerDot").visible, true)
            compare(findChild(dialog.contentItem, "offerDescription").text, "Faster lighting.")
            verify(findChild(dialog.contentItem, "offerInfo").text.indexOf("You can do this later in") > 0)
            tryCompare(findChild(dialog.contentItem, "updateNow"), "activeFocus", true)

            // Putting the version off is stored at once; unticking stores nothing.
            const box = findChild(dialog.contentItem, "dontShowAgain")
            compare(box.visible, true)
            mouseClick(box)
            compare(notifications.disabledVersions, ["2.1.0"])
            mouseClick(box)
            compare(notifications.disabledVersions, ["2.1.0"])

            mouseClick(findChild(dialog.contentItem, "updateNow"))
            compare(updates.calls, ["startUpdate"])
            tryCompare(dialog, "visible", false)
            tryCompare(window.softwareStatusDialog, "opened", true)
            compare(findChild(window.softwareStatusDialog.contentItem, "statusTitle").text, "New Update")
        }

        function test_putOffVersionOnlyQuietsAutomaticOffers() {
            createWindow()
            offer("2.1.0")
            notifications.disabledVersions = ["2.1.0"]
            updates.showSwUpdateDialog(false)
            wait(50)
            compare(window.softwareUpdateDialog, null) // never made

            updates.showSwUpdateDialog(true)
            const dialog = window.softwareUpdateDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.manuallyOpened, true)
            compare(findChild(dialog.contentItem, "dontShowAgain").visible, false)
            compare(findChild(dialog.contentItem, "offerInfo").text,
                    "The installer will be downloaded and the app will be closed during the installation.")
            mouseClick(findChild(dialog.contentItem, "offerClose"))
            tryCompare(dialog, "visible", false)
            compare(updates.calls, [])
        }

        function test_statusStates_data() {
            return [
                { tag: "up to date", status: NewSoftwareDialog.Status.UpToDate, title: "Up to date",
                  text: "No new updates found!", button: "Ok", bar: false, closable: true },
                { tag: "downloading", status: NewSoftwareDialog.Status.Downloading, title: "New Update",
                  text: "Software downloading...", button: "Cancel", bar: true, closable: false },
                { tag: "failed", status: NewSoftwareDialog.Status.Fail, title: "Oops...",
                  text: "Something went wrong!", button: "Ok", bar: false, closable: true },
                { tag: "checking", status: NewSoftwareDialog.Status.Checking, title: "Check for Update",
                  text: "Checking for update...", button: "Ok", bar: false, closable: true },
            ]
        }

        function test_statusStates(data) {
            activate(scene.Window.window)
            const dialog = createTemporaryObject(statusComponent, scene)
            updates.updateDownloadProgress = 40
            dialog.openByStatus(data.status)
            tryCompare(dialog, "opened", true)
            compare(findChild(dialog.contentItem, "statusTitle").text, data.title)
            compare(findChild(dialog.contentItem, "statusText").text, data.text)
            const bar = findChild(dialog.contentItem, "statusProgress")
            compare(bar.visible, data.bar)
            compare(bar.value, 40)
            const button = findChild(dialog.contentItem, "statusButton")
            compare(button.text, data.button)
            tryCompare(button, "activeFocus", true)

            // While downloading neither Escape nor a press outside closes it.
            keyClick(Qt.Key_Escape)
            if (!data.closable) {
                mouseClick(scene, 5, 5)
                wait(50)
                compare(dialog.visible, true)
                mouseClick(button)
                compare(updates.calls, ["rejectUpdate"])
            }
            tryCompare(dialog, "visible", false)
        }

        // The failure says why, under its text, in the words of the module's reason.
        function test_failureReason_data() {
            return [
                { tag: "no server", reason: "noServer", text: "No update server is configured." },
                { tag: "no answer", reason: "noAnswer", text: "The update server did not answer." },
                { tag: "server error", reason: "serverError", text: "The update server reported an error." },
                { tag: "untrusted", reason: "untrusted", text: "The update server could not be trusted." },
                { tag: "damaged list", reason: "damagedList", text: "The update list is damaged." },
                { tag: "damaged download", reason: "damagedDownload", text: "The download is damaged." },
                { tag: "not started", reason: "notStarted", text: "The installer could not be started." },
                { tag: "cancelled", reason: "", text: "" },
            ]
        }

        function test_failureReason(data) {
            const dialog = createTemporaryObject(statusComponent, scene)
            updates.failureReason = data.reason
            dialog.openByStatus(NewSoftwareDialog.Status.Fail)
            tryCompare(dialog, "opened", true)
            const reason = findChild(dialog.contentItem, "statusReason")
            compare(reason.text, data.text)
            compare(reason.visible, data.text !== "")
            // Only the failure shows one.
            dialog.status = NewSoftwareDialog.Status.UpToDate
            compare(reason.visible, false)
        }

        // A check asked for while one runs: the window says so, and the dialog
        // goes when that check ends, unless its outcome took the dialog over.
        function test_checkAlreadyRunning() {
            createWindow()
            updates.updatesCheckInProgress = true
            updates.showCheckRunningDialog()
            const dialog = window.softwareStatusDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.status, NewSoftwareDialog.Status.Checking)
            compare(findChild(dialog.contentItem, "statusBusy").visible, true)
            updates.updatesCheckInProgress = false
            tryCompare(dialog, "visible", false)

            updates.updatesCheckInProgress = true
            updates.showCheckRunningDialog()
            tryCompare(dialog, "opened", true)
            updates.showUpToDateDialog()
            updates.updatesCheckInProgress = false
            compare(dialog.status, NewSoftwareDialog.Status.UpToDate)
            wait(50)
            compare(dialog.visible, true)
        }

        function test_windowOpensTheStatusDialog() {
            createWindow()
            compare(window.softwareStatusDialog, null) // made when first shown
            updates.showUpToDateDialog()
            const dialog = window.softwareStatusDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.status, NewSoftwareDialog.Status.UpToDate)
            // A failure replaces whatever the dialog showed.
            updates.showErrorDialog()
            compare(dialog.status, NewSoftwareDialog.Status.Fail)
            tryCompare(dialog, "opened", true)
        }

        function test_downloadingThenCancelled() {
            createWindow()
            offer("2.1.0")
            updates.startUpdate()
            const dialog = window.softwareStatusDialog
            tryCompare(dialog, "opened", true)
            compare(dialog.status, NewSoftwareDialog.Status.Downloading)

            // Cancel: the aborted download reports a failure, which the same
            // press closes again.
            mouseClick(findChild(dialog.contentItem, "statusButton"))
            compare(updates.calls, ["startUpdate", "rejectUpdate"])
            tryCompare(dialog, "visible", false)
        }

        function test_page() {
            // Before any index has been read nothing says "up to date".
            updates.updatesChecked = false
            const page = createTemporaryObject(pageComponent, scene)
            compare(findChild(page, "currentVersion").text, Qt.application.version)
            compare(findChild(page, "newVersion").text, "not checked yet")
            updates.updatesChecked = true
            compare(findChild(page, "newVersion").text, "up to date")
            compare(findChild(page, "pageDot").visible, false)
            offer("2.1.0")
            compare(findChild(page, "newVersion").text, "2.1.0")
            compare(findChild(page, "pageDot").visible, true)

            mouseClick(findChild(page, "checkForUpdate"))
            compare(updates.calls, ["checkUpdates(true)"])
            updates.updatesCheckInProgress = true
            compare(findChild(page, "checkingRow").visible, true)
            compare(findChild(page, "checkForUpdate").visible, false)
            compare(findChild(page, "currentVersion").visible, false)

            updates.updatesCheckInProgress = false
            mouseClick(findChild(page, "copyVersion"))
            tryCompare(findChild(page, "copiedTip"), "visible", true)
        }

        function test_pageWithTheMarkerFile() {
            updates.swUpdateIsDisabled = true
            const page = createTemporaryObject(pageComponent, scene)
            compare(findChild(page, "currentVersion").visible, true)
            compare(findChild(page, "newVersion").visible, false)
            compare(findChild(page, "checkForUpdate").visible, false)
        }

        function test_dotsFollowTheOffer() {
            createWindow()
            const topDot = findChild(window.contentItem, "updateDot")
            compare(topDot.visible, false)
            compare(window.trayIcon.updateAvailable, false)
            offer("2.1.0")
            compare(topDot.visible, true)
            compare(window.trayIcon.updateAvailable, true)
        }
    }
}
