import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Global 1.0
import "qrc:/Screens"
import "qrc:/Screens/DeviceSettings"
import "../fakes"

// The firmware screens' rules over a fake feature: when the offer and the
// question are due, the countdown, the progress dialog, the model choice, the
// device settings' firmware section, and the main window's wiring: it opens
// the dialogs (made only then) and holds the locks of a running update.
Item {
    id: scene

    width: 1000
    height: 800

    FakeNotificationSettings { id: notifications }
    FakeDevicesListModel { id: devices }
    FakeProfilesModel { id: profiles }
    FakeUpdateModule { id: updates }

    Component { id: featureComponent; FakeFwUpdate {} }
    Component {
        id: infoComponent
        QtObject {
            property string modelName: "K87W"
            property string codeName: "K87W"
            property bool isWireless: false
        }
    }
    Component {
        id: controllerComponent
        QtObject {
            property bool isInoperable: false
            property int fwVersion: 0x0110
        }
    }
    Component { id: firmwareComponent; FirmwareDevice {} }
    Component { id: offerComponent; NewFirmwareDialog { parent: scene; notificationSettings: notifications } }
    Component { id: questionComponent; InoperableDevice { parent: scene; countdownIntervalMs: 40 } }
    Component { id: progressComponent; FirmwareUpdate { parent: scene } }
    Component {
        id: settingsComponent
        DeviceSettings { parent: scene }
    }
    Component {
        id: featuresComponent
        FakeDeviceFeatures {}
    }
    // How updates ended, as the program's record says them.
    Component {
        id: outcomesComponent
        QtObject {
            signal updateFailed(string model, string reason, bool imageAtFault)
            signal updateConfirmed(string model, string version, bool failureSaid)
        }
    }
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

    TestCase {
        name: "FirmwareScreens"
        when: windowShown

        property var feature: null
        property var info: null
        property var controller: null
        property var device: null

        function init() {
            notifications.disabledFwVersions = []
            devices.enableAutoSelect = true
            devices.fwUpdateInProgress = false
            ZelGlobals.fwUpdateInProgress = false
            feature = createTemporaryObject(featureComponent, scene, { updateAvailable: true, lastVersion: 0x0111 })
            info = createTemporaryObject(infoComponent, scene)
            controller = createTemporaryObject(controllerComponent, scene)
            device = createTemporaryObject(firmwareComponent, scene, { deviceInfo: info, controller: controller })
        }

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function named(dialog, name) {
            const found = findNamed(dialog.contentItem, name)
            verify(found, name)
            return found
        }

        // The dialog grows to hold what it was given after it opened: its
        // last item ends inside it, above its padding.
        function verifyHoldsWhole(dialog, last) {
            tryVerify(() => last.mapToItem(dialog.background, 0, last.height).y + dialog.bottomPadding
                            <= dialog.height + 0.5, 5000, "the dialog's last item ends inside it")
        }
        // A message's buttons, below its texts.
        function popupButtons(popup) {
            const column = popup.contentItem.children[0]
            return column.children[column.children.length - 1]
        }

        // ---- NewFirmwareDialog

        function test_offer_data() {
            return [
                { tag: "update available", expect: true },
                { tag: "no update", set: { updateAvailable: false }, expect: false },
                { tag: "forced update offered", set: { forceUpdateAvailable: true }, expect: false },
                { tag: "already in the bootloader", set: { bootloaderModeNeeded: true, bootloaderModeActive: true }, expect: false },
                { tag: "bootloader still to enter", set: { bootloaderModeNeeded: true }, expect: true },
                { tag: "inoperable", inoperable: true, expect: false },
                { tag: "generic device", model: "Vorlan device", expect: false },
                { tag: "version put off", disabled: "K87W/273", expect: false },
                { tag: "older version put off", disabled: "K87W/272", expect: true }
            ]
        }
        function test_offer(data) {
            for (const key in data.set)
                feature[key] = data.set[key]
            controller.isInoperable = data.inoperable === true
            if (data.model)
                info.modelName = data.model
            if (data.disabled)
                notifications.disabledFwVersions = [data.disabled]
            device.feature = feature
            compare(device.offerDue(notifications), data.expect)
        }

        function test_offerButtonAndPutOff() {
            feature.bootloaderModeNeeded = true
            const window = firmwareWindow()
            tryVerify(() => window.newFirmwareDialog && window.newFirmwareDialog.visible)
            const offer = window.newFirmwareDialog
            compare(named(offer, "newFirmwareVersion").text, "111")
            const button = named(offer, "newFirmwareUpdate")
            compare(button.text, "Prepare for update")
            mouseClick(named(offer, "dontShowForVersion"))
            compare(notifications.disabledFwVersions, ["K87W/273"])
            const rejected = signalSpy(offer, "rejected")
            mouseClick(button)
            compare(feature.updateCalls, 1)
            compare(rejected.count, 1)
            tryCompare(offer, "visible", false)
            verify(!window.firmwareUpdateDialog) // nothing to show while the device restarts

            // The same version is not offered again; a newer one is.
            window.deviceFeatures.fwUpdate = null
            window.deviceFeatures.fwUpdate = feature
            wait(20)
            verify(!offer.visible)
            feature.lastVersion = 0x0112
            window.deviceFeatures.fwUpdate = null
            window.deviceFeatures.fwUpdate = feature
            tryCompare(offer, "visible", true)
            offer.reject()
            window.close()
        }

        function signalSpy(target, name) {
            const spy = createTemporaryQmlObject("import QtTest 1.15; SignalSpy {}", scene)
            spy.target = target
            spy.signalName = name
            return spy
        }

        // ---- the shared start routine

        function test_startRoutine_data() {
            return [
                { tag: "in place", needed: false, active: false, accepted: 1, rejected: 0 },
                { tag: "restart into the bootloader", needed: true, active: false, accepted: 0, rejected: 1 },
                { tag: "in the bootloader", needed: true, active: true, accepted: 1, rejected: 0 }
            ]
        }
        function test_startRoutine(data) {
            feature.bootloaderModeNeeded = data.needed
            feature.bootloaderModeActive = data.active
            const dialog = createTemporaryObject(offerComponent, scene, { device: device })
            const accepted = signalSpy(dialog, "accepted")
            const rejected = signalSpy(dialog, "rejected")
            ZelGlobals.updateFirmwareAndCloseDialog(feature, dialog)
            compare(feature.updateCalls, 1)
            compare(accepted.count, data.accepted)
            compare(rejected.count, data.rejected)
        }

        // ---- InoperableDevice

        function test_questionText_data() {
            const cable = "To upgrade you need to connect both, dongle and device via cable.\n"
            return [
                { tag: "in the bootloader", set: { bootloaderModeNeeded: true, bootloaderModeActive: true },
                  text: "Device rebooted to bootloader mode. Continue FW update?" },
                { tag: "unsupported", text: "FW version of your device is not supported.\nDo you want to update to the latest version?" },
                { tag: "unsupported wireless", wireless: true,
                  text: "FW version of your device is not supported.\n" + cable + "Do you want to update to the latest version?" },
                { tag: "mute in its bootloader", set: { inoperableInBootloaderMode: true },
                  text: "FW version of your device is not supported.\nThe device will not respond to button presses in bootloader mode.\nDo you want to update to the latest version?" }
            ]
        }
        function test_questionText(data) {
            for (const key in data.set)
                feature[key] = data.set[key]
            info.isWireless = data.wireless === true
            controller.isInoperable = true
            device.feature = feature
            verify(device.questionWanted)
            const question = openedQuestion()
            compare(named(question, "inoperableText").text, data.text)
            compare(named(question, "inoperableYes").text, "Yes")
            verify(question.width >= 550)
            question.reject()
        }

        function openedQuestion() {
            const question = createTemporaryObject(questionComponent, scene, { device: device })
            question.open()
            tryCompare(question, "visible", true)
            return question
        }

        function test_countdown() {
            feature.bootloaderModeNeeded = true
            feature.bootloaderModeActive = true
            feature.inoperableInBootloaderMode = true
            controller.isInoperable = true
            // Held until every step is followed: each one is recorded as it is shown,
            // however late a loaded machine shows it.
            feature.updateAvailable = false
            device.feature = feature
            const question = openedQuestion()
            const yes = named(question, "inoperableYes")
            const seen = [yes.text]
            const record = () => seen.push(yes.text)
            yes.textChanged.connect(record)
            feature.updateAvailable = true
            tryCompare(feature, "updateCalls", 1, 10000)
            yes.textChanged.disconnect(record)
            compare(seen.slice(0, 9), ["Yes (9)", "Yes (8)", "Yes (7)", "Yes (6)", "Yes (5)", "Yes (4)", "Yes (3)",
                                       "Yes (2)", "Yes (1)"])
            tryCompare(question, "visible", false) // accepted: the progress dialog takes over
        }

        function test_countdownStoppedByNo() {
            feature.bootloaderModeNeeded = true
            feature.bootloaderModeActive = true
            feature.inoperableInBootloaderMode = true
            controller.isInoperable = true
            device.feature = feature
            const question = openedQuestion()
            mouseClick(named(question, "inoperableNo"))
            wait(question.countdownIntervalMs * 12)
            compare(feature.updateCalls, 0)
            verify(!question.visible)
        }

        // Back in its bootloader after a failed update: the same image would go
        // the same way, so nothing starts until the user says so.
        function test_noCountdownAfterAFailedUpdate() {
            feature.bootloaderModeNeeded = true
            feature.bootloaderModeActive = true
            feature.inoperableInBootloaderMode = true
            feature.lastUpdateFailed = true
            controller.isInoperable = true
            device.feature = feature
            const question = openedQuestion()
            const yes = named(question, "inoperableYes")
            compare(named(question, "inoperableText").text, "Device rebooted to bootloader mode. Continue FW update?")
            wait(question.countdownIntervalMs * 12)
            compare(yes.text, "Yes")
            compare(feature.updateCalls, 0)
            verify(question.visible)
            mouseClick(yes)
            compare(feature.updateCalls, 1)
        }

        function test_genericDeviceYesOpensTheChoice() {
            info.modelName = "Vorlan device"
            feature.updateAvailable = false
            controller.isInoperable = true
            device.feature = feature
            verify(device.questionWanted)
            const question = openedQuestion()
            const accepted = signalSpy(question, "accepted")
            mouseClick(named(question, "inoperableYes"))
            compare(accepted.count, 1)
            compare(feature.updateCalls, 0)
        }

        // ---- FirmwareUpdate

        function test_progressAndFailure() {
            device.feature = feature
            const progress = createTemporaryObject(progressComponent, scene, { device: device })
            progress.open()
            tryCompare(progress, "opened", true)
            feature.updateInProgress = true
            feature.fwSize = 0
            verify(named(progress, "firmwareProgress").indeterminate)
            verify(!named(progress, "firmwareUpdateClose").visible)
            keyClick(Qt.Key_Escape)
            verify(progress.visible)
            feature.fwSize = 4096
            feature.installProgress = 42
            verify(!named(progress, "firmwareProgress").indeterminate)
            compare(named(progress, "firmwareProgress").value, 42)

            feature.updateFailed()
            tryCompare(progress, "visible", false)
        }

        function test_progressEndsWithTheUpdate() {
            device.feature = feature
            feature.updateInProgress = true
            const progress = createTemporaryObject(progressComponent, scene, { device: device })
            progress.open()
            tryCompare(progress, "opened", true)
            feature.updateInProgress = false
            tryCompare(progress, "visible", false)
        }

        function test_modelChoice_data() {
            return [
                { tag: "generic device", model: "Vorlan device", editable: true },
                { tag: "known model", model: "K75", editable: false }
            ]
        }
        function test_modelChoice(data) {
            info.modelName = data.model
            feature.forceUpdateAvailable = true
            feature.fwModelsList = ["K68", "K75", "M5"]
            feature.currentFwModel = ""
            device.feature = feature
            const progress = createTemporaryObject(progressComponent, scene, { device: device })
            progress.open()
            tryCompare(progress, "opened", true)
            const models = named(progress, "firmwareModels")
            verify(models.visible)
            compare(models.enabled, data.editable)
            compare(models.displayText, "Select your model")
            verify(!named(progress, "firmwareUpdateStart").enabled)
            feature.currentFwModel = "M5"
            compare(models.currentIndex, 2)
            if (data.editable) {
                models.activated(1)
                compare(feature.currentFwModel, "K75")
            }
            verify(named(progress, "firmwareUpdateStart").enabled)
            mouseClick(named(progress, "firmwareUpdateStart"))
            compare(feature.updateCalls, 1)
            progress.close()
        }

        // ---- the device settings' firmware section

        function test_settingsSection_data() {
            return [
                { tag: "operable, update", expectText: "Update firmware", enabled: true },
                { tag: "operable, up to date", set: { updateAvailable: false }, enabled: false },
                { tag: "wireless, update", set: { bootloaderModeNeeded: true }, expectText: "Prepare for update", enabled: true },
                { tag: "inoperable in the bootloader", inoperable: true,
                  set: { updateAvailable: false, bootloaderModeNeeded: true, bootloaderModeActive: true }, enabled: true,
                  status: "Not supported (110)" }
            ]
        }
        function test_settingsSection(data) {
            for (const key in data.set)
                feature[key] = data.set[key]
            controller.isInoperable = data.inoperable === true
            device.feature = feature
            const settings = createTemporaryObject(settingsComponent, scene, { firmwareDevice: device })
            settings.open()
            tryCompare(settings, "opened", true)
            const button = named(settings, "fwSectionUpdate")
            compare(button.enabled, data.enabled)
            if (data.expectText)
                compare(button.text, data.expectText)
            compare(named(settings, "fwModelName").text, "K87W")
            if (data.status)
                compare(named(settings, "fwVersionStatus").text, data.status)
            else
                compare(named(settings, "fwCurrentVersion").text, "110")
            settings.close()
        }

        function test_settingsForceUpdate() {
            feature.updateAvailable = false
            feature.forceUpdateAvailable = true
            feature.fwModelsList = ["K75", "K87W"]
            feature.currentFwModel = "K87W"
            device.feature = feature
            const settings = createTemporaryObject(settingsComponent, scene, { firmwareDevice: device })
            settings.open()
            tryCompare(settings, "opened", true)
            const force = named(settings, "fwForceUpdate")
            const models = named(settings, "fwSectionModels")
            verify(!models.enabled)
            verify(!named(settings, "fwSectionUpdate").enabled)
            mouseClick(force)
            verify(models.enabled)
            models.activated(0)
            compare(feature.currentFwModel, "K75")
            verify(named(settings, "fwSectionUpdate").enabled)
            // The update asks for the device's own model's image.
            mouseClick(named(settings, "fwSectionUpdate"))
            compare(feature.currentFwModel, "K87W")
            compare(feature.updateCalls, 1)
            verify(!force.checked)
        }

        // ---- the main window

        // The main window over the selected device's fake features.
        function firmwareWindow() {
            const features = createTemporaryObject(featuresComponent, scene,
                                                   { fwUpdate: feature, deviceInfo: info, device: controller })
            const window = createTemporaryObject(windowComponent, scene, { deviceFeatures: features })
            tryCompare(window, "visible", true)
            return window
        }

        // Checked once, after the event that brought the feature; its later
        // changes offer nothing.
        function test_mainWindowOffersOnlyOnANewFeature() {
            feature.updateAvailable = false
            const window = firmwareWindow()
            wait(20)
            feature.updateAvailable = true
            wait(20)
            compare(window.newFirmwareDialog, null)
            window.close()
        }

        // The question opens while the device can only be updated, and closes
        // when it no longer needs it.
        function test_mainWindowQuestionFollowsTheDevice() {
            controller.isInoperable = true
            const window = firmwareWindow()
            tryVerify(() => window.inoperableDeviceDialog && window.inoperableDeviceDialog.visible)
            compare(window.newFirmwareDialog, null) // no offer to an inoperable device
            feature.updateAvailable = false
            tryCompare(window.inoperableDeviceDialog, "visible", false)
            feature.updateAvailable = true
            tryVerify(() => window.inoperableDeviceDialog && window.inoperableDeviceDialog.visible)
            window.inoperableDeviceDialog.reject()
            window.close()
        }

        // An update running on any device locks scanning, selection and
        // closing, whether or not a dialog of it was ever made, and whether or
        // not its device is the selected one; a failure of the selected
        // device's update asks for help once.
        function test_mainWindowUpdateLocks() {
            feature.updateAvailable = false
            const window = firmwareWindow()
            devices.fwUpdateInProgress = true
            compare(ZelGlobals.fwUpdateInProgress, true)
            compare(devices.enableAutoSelect, false)
            verify(window.closingLocked)
            compare(window.firmwareUpdateDialog, null)

            feature.updateFailed()
            tryCompare(window.firmwareHelpPopup, "visible", true)
            devices.fwUpdateInProgress = false
            compare(ZelGlobals.fwUpdateInProgress, false)
            compare(devices.enableAutoSelect, true)
            verify(!window.closingLocked)
            window.firmwareHelpPopup.close()
            tryCompare(window.firmwareHelpPopup, "visible", false)
            window.close()
        }

        // Every failure the record says opens the help with its reason, also
        // of a device not selected or gone; where the image is the cause, the
        // help says so beside the text that asks for a repeat. The selected
        // feature's own signal then opens nothing more.
        function test_mainWindowSaysWhyAnUpdateFailed() {
            feature.updateAvailable = false
            const outcomes = createTemporaryObject(outcomesComponent, scene)
            const features = createTemporaryObject(featuresComponent, scene,
                                                   { fwUpdate: feature, deviceInfo: info, device: controller })
            const window = createTemporaryObject(windowComponent, scene,
                                                 { deviceFeatures: features, firmwareOutcomes: outcomes })
            tryCompare(window, "visible", true)
            outcomes.updateFailed("M3", "M3 came back in its bootloader, not running 0x0103", true)
            const help = window.firmwareHelpPopup
            tryCompare(help, "visible", true)
            compare(named(help, "helpReason").text, "M3 came back in its bootloader, not running 0x0103")
            verify(named(help, "helpReason").visible)
            verify(named(help, "helpImage").visible)
            verify(named(help, "helpText").text.indexOf("Please repeat the firmware update process afterwards.") >= 0)
            verifyHoldsWhole(help, named(help, "helpOk"))
            help.close()
            tryCompare(help, "visible", false)

            feature.updateFailed() // said by the record already
            wait(50)
            verify(!help.visible)

            outcomes.updateFailed("M3", "M3 was unplugged during its firmware update, with 25 % of its image written", false)
            tryCompare(help, "visible", true)
            compare(named(help, "helpReason").text, "M3 was unplugged during its firmware update, with 25 % of its image written")
            verify(!named(help, "helpImage").visible)
            verifyHoldsWhole(help, named(help, "helpOk"))
            help.close()
            window.close()
        }

        // A device whose update was said to have failed comes back running
        // the version written: its help closes, and the window says the
        // update went through after all. A confirmation the user was not
        // told the opposite of says nothing; another device's leaves the
        // help of its own.
        function test_mainWindowSaysALateConfirmation() {
            feature.updateAvailable = false
            const outcomes = createTemporaryObject(outcomesComponent, scene)
            const features = createTemporaryObject(featuresComponent, scene,
                                                   { fwUpdate: feature, deviceInfo: info, device: controller })
            const window = createTemporaryObject(windowComponent, scene,
                                                 { deviceFeatures: features, firmwareOutcomes: outcomes })
            tryCompare(window, "visible", true)
            outcomes.updateConfirmed("M3", "0x0103", false)
            wait(50)
            verify(!window.firmwareConfirmedPopup)

            outcomes.updateFailed("M3", "M3 did not come back within 120 s of its restart, so its new firmware is not confirmed", false)
            const help = window.firmwareHelpPopup
            tryCompare(help, "visible", true)
            verifyHoldsWhole(help, named(help, "helpOk"))
            outcomes.updateConfirmed("R8", "0x0105", true)
            const confirmed = window.firmwareConfirmedPopup
            tryCompare(confirmed, "visible", true)
            compare(confirmed.bodyText, "R8 is back, running the new firmware 0x0105: its update went through after all.")
            verifyHoldsWhole(confirmed, popupButtons(confirmed))
            verify(help.visible) // the M3's help still holds
            confirmed.close()
            tryCompare(confirmed, "visible", false)

            outcomes.updateConfirmed("M3", "0x0103", true)
            tryCompare(help, "visible", false)
            tryCompare(confirmed, "visible", true)
            compare(confirmed.headerText, "Firmware update confirmed")
            compare(confirmed.bodyText, "M3 is back, running the new firmware 0x0103: its update went through after all.")
            verifyHoldsWhole(confirmed, popupButtons(confirmed))
            confirmed.close()
            window.close()
        }

        function test_mainWindowFailureDialog() {
            const window = firmwareWindow()
            tryVerify(() => window.newFirmwareDialog && window.newFirmwareDialog.visible) // the offer of the selected device
            window.newFirmwareDialog.reject()
            updates.showFwErrorDialog()
            const failed = window.firmwareFailedDialog
            tryCompare(failed, "opened", true)
            mouseClick(named(failed, "fwFailedRetry"))
            compare(feature.updateCalls, 1)
            verify(failed.visible)
            mouseClick(named(failed, "fwFailedCancel"))
            tryCompare(failed, "visible", false)
            window.close()
        }
    }
}
