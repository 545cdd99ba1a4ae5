import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Global 1.0
import ZelTestFakes 1.0
import UtilsQt 1.0
import "qrc:/Screens"
import "../fakes"

// The window's close, hide, show and quit rules, the no-device screen, the
// virtual-device button and the profile switching lock, over stand-ins.
Item {
    id: scene

    width: 400
    height: 300

    FakeDevicesListModel { id: devices }
    FakeBusyFlag { id: pairing }
    FakeProfilesModel { id: profiles }
    FakeDeviceFeatures { id: features }
    QtObject { id: hwProfiles; property bool indexUpdateInProgress: false }
    QtObject {
        id: display
        property bool imageUploadInProgress: false
        property bool imageProcessingInProgress: false
        property int uploadProgress: 0
    }

    Component {
        id: windowComponent
        MainWindow {
            devicesListModel: devices
            visibleDeviceCount: devices.count
            deviceFeatures: features
            pairingModule: pairing
            profilesModel: profiles
        }
    }

    SignalSpy { id: quitSpy; signalName: "quitRequested" }

    // What a start set aside, as the settings' recovery reports it.
    QtObject {
        id: recovery
        property var keptAside: []
        function dismiss() { keptAside = [] }
    }

    TestCase {
        name: "MainWindow"
        when: windowShown

        function init() {
            TestEnvironment.unsetVariable("ZEL_PREFER_CLOSE")
            ZelGlobals.fwUpdateInProgress = false
            pairing.pairInProgress = false
            devices.clear()
            devices.enableVirtualDevice = false
            devices.deviceAccessDenied = false
            devices.udevRulesFile = ""
            devices.calls = []
            features.hwProfiles = null
            features.deviceDisplay = null
            hwProfiles.indexUpdateInProgress = false
            display.imageUploadInProgress = false
            display.imageProcessingInProgress = false
            quitSpy.clear()
        }

        function cleanup() {
            ZelGlobals.fwUpdateInProgress = false
        }

        function createWindow(properties) {
            const window = createTemporaryObject(windowComponent, scene, properties || {})
            verify(window)
            quitSpy.target = window
            return window
        }

        function shownWindow(trayAvailable) {
            const window = createWindow({ trayAvailable: trayAvailable })
            tryCompare(window, "visible", true)
            return window
        }

        function test_identity() {
            const window = shownWindow(true)
            compare(window.objectName, "RootWindow")
            compare(window.title, "Zelmar")
            compare(window.width, 1360)
            compare(window.height, 840)
            verify(window.flags & Qt.FramelessWindowHint)
        }

        // Where the screen leaves less room than the design's 1360 × 840 (a
        // laptop's 1366 × 768 less a panel), the window takes what there is,
        // keeps its proportions, lies in that room and shows all of its
        // content, which still answers the mouse; with room again it is as designed.
        function test_fitsASmallerScreen() {
            const window = shownWindow(false)
            window.availableArea = Qt.rect(0, 24, 1366, 744)
            compare(window.height, 744)
            compare(window.width, Math.round(1360 * 744 / 840))
            compare(window.x, Math.round((1366 - window.width) / 2))
            compare(window.y, 24)
            const content = window.designArea
            const end = content.mapToItem(null, content.width, content.height)
            verify(Math.abs(end.x - window.width) <= 1 && Math.abs(end.y - window.height) <= 1,
                   "content ends at " + end.x + ", " + end.y)
            mouseClick(findChild(window.contentItem, "closeButton"))
            compare(quitSpy.count, 1)

            window.availableArea = Qt.rect(0, 0, 1920, 1050)
            compare(window.width, 1360)
            compare(window.height, 840)
        }

        function test_closeButton_data() {
            return [
                { tag: "hides to the tray", prefer: "", tray: true, fw: false, pair: false, quits: false, shown: false },
                { tag: "quits without a tray", prefer: "", tray: false, fw: false, pair: false, quits: true, shown: true },
                { tag: "without a tray nothing during an update", prefer: "", tray: false, fw: true, pair: false, quits: false, shown: true },
                { tag: "without a tray nothing during a pairing", prefer: "", tray: false, fw: false, pair: true, quits: false, shown: true },
                { tag: "hides during an update", prefer: "", tray: true, fw: true, pair: false, quits: false, shown: false },
                { tag: "prefer close quits", prefer: "1", tray: true, fw: false, pair: false, quits: true, shown: true },
                { tag: "prefer close other value hides", prefer: "yes", tray: true, fw: false, pair: false, quits: false, shown: false },
                { tag: "prefer close during an update does nothing", prefer: "1", tray: true, fw: true, pair: false, quits: false, shown: true },
                { tag: "prefer close during a pairing does nothing", prefer: "1", tray: false, fw: false, pair: true, quits: false, shown: true },
            ]
        }

        function test_closeButton(data) {
            if (data.prefer !== "")
                TestEnvironment.setVariable("ZEL_PREFER_CLOSE", data.prefer)
            const window = shownWindow(data.tray)
            ZelGlobals.fwUpdateInProgress = data.fw
            pairing.pairInProgress = data.pair

            mouseClick(findChild(window.contentItem, "closeButton"))
            compare(quitSpy.count, data.quits ? 1 : 0)
            tryCompare(window, "visible", data.shown)
            // Without a tray the window never hides or minimises on close.
            if (!data.tray)
                compare(window.visibility !== Window.Minimized, true)
        }

        function test_systemCloseRefusedWhileBusy_data() {
            return [
                { tag: "idle", fw: false, pair: false, closes: true },
                { tag: "firmware update", fw: true, pair: false, closes: false },
                { tag: "pairing", fw: false, pair: true, closes: false },
            ]
        }

        function test_systemCloseRefusedWhileBusy(data) {
            const window = shownWindow(true)
            ZelGlobals.fwUpdateInProgress = data.fw
            pairing.pairInProgress = data.pair
            window.close()
            compare(window.visible, !data.closes)
        }

        function test_trayQuitLockedWhileBusy() {
            const window = shownWindow(true)
            compare(window.trayIcon.quitEnabled, true)
            pairing.pairInProgress = true
            compare(window.trayIcon.quitEnabled, false)
            window.quitFromTray()
            compare(quitSpy.count, 0)
            pairing.pairInProgress = false
            ZelGlobals.fwUpdateInProgress = true
            compare(window.trayIcon.quitEnabled, false)
            ZelGlobals.fwUpdateInProgress = false
            window.quitFromTray()
            compare(quitSpy.count, 1)
        }

        function test_trayShowsTheWindowAgain() {
            const window = shownWindow(true)
            window.hideToTray()
            tryCompare(window, "visible", false)
            window.trayIcon.showRequested()
            tryCompare(window, "visible", true)
            compare(window.visibility !== Window.Minimized, true)
        }

        function test_startMinimized_data() {
            return [
                { tag: "with a tray: hidden", tray: true },
                { tag: "without a tray: minimised", tray: false },
            ]
        }

        function test_startMinimized(data) {
            const window = createWindow({ trayAvailable: data.tray, startMinimized: true })
            wait(50)
            if (data.tray) {
                compare(window.visible, false)
            } else {
                tryCompare(window, "visible", true)
                tryCompare(window, "visibility", Window.Minimized)
            }
        }

        function test_batteryMessageTitle_data() {
            return [
                { tag: "dongle", name: "K87 Dongle", title: "K87 Wireless" },
                { tag: "first only", name: "Dongle Dongle", title: "Wireless Dongle" },
                { tag: "plain", name: "K87", title: "K87" },
                { tag: "lower case stays", name: "dongle", title: "dongle" },
            ]
        }

        function test_batteryMessageTitle(data) {
            const window = shownWindow(true)
            compare(window.trayIcon.batteryMessageTitle(data.name), data.title)
        }

        function test_noDeviceScreenCoversContentButNotTheStrip() {
            const window = shownWindow(true)
            const cover = findChild(window.contentItem, "deviceNotDetected")
            compare(cover.visible, true)
            const strip = findChild(window.contentItem, "mainTopPanel")
            verify(strip.z >= cover.z)
            const order = Array.from(window.designArea.children)
            verify(order.indexOf(strip) > order.indexOf(cover))
            devices.append({ modelName: "K87", controller: null })
            compare(cover.visible, false)
        }

        // A device the user may not open: the screen says so and gives the
        // commands that install the udev rules: those installed with the
        // program, quoted for the shell, or else the source tree's.
        function test_noDeviceScreenNamesDeniedAccess_data() {
            const inSource = "Its USB connection belongs to another user: the udev rules that give it to you are "
                + "not installed or not applied yet. Install them with these two commands in a terminal, in the "
                + "folder of the program's source code; the device then appears by itself."
            const installed = "Its USB connection belongs to another user: the udev rules that give it to you are "
                + "not installed or not applied yet. Install them with these two commands in a terminal; the "
                + "device then appears by itself."
            return [
                { tag: "source tree", rules: "", explanation: inSource, oneLineEach: true,
                  install: "sudo install -m 644 dist/linux/70-zelmar-hid.rules /etc/udev/rules.d/" },
                { tag: "Debian package", rules: "/usr/lib/udev/rules.d/70-zelmar-hid.rules", explanation: installed,
                  oneLineEach: true,
                  install: "sudo install -m 644 /usr/lib/udev/rules.d/70-zelmar-hid.rules /etc/udev/rules.d/" },
                { tag: "home with a space and a quote", explanation: installed,
                  rules: "/home/Ann O'Neil/.local/lib/udev/rules.d/70-zelmar-hid.rules",
                  install: "sudo install -m 644 '/home/Ann O'\\''Neil/.local/lib/udev/rules.d/70-zelmar-hid.rules' "
                           + "/etc/udev/rules.d/" },
                { tag: "shell characters", explanation: installed,
                  rules: "/home/$(x)`y`;*/.local/lib/udev/rules.d/70-zelmar-hid.rules",
                  install: "sudo install -m 644 '/home/$(x)`y`;*/.local/lib/udev/rules.d/70-zelmar-hid.rules' "
                           + "/etc/udev/rules.d/" },
            ]
        }
        function test_noDeviceScreenNamesDeniedAccess(data) {
            devices.udevRulesFile = data.rules
            const window = shownWindow(true)
            const cover = findChild(window.contentItem, "deviceNotDetected")
            const title = findChild(cover, "noDeviceTitle")
            const commands = findChild(cover, "udevCommands")
            compare(title.text, "No Vorlan device detected")
            compare(findChild(cover, "accessDeniedHelp").visible, false)
            compare(findChild(cover, "noDeviceHint").visible, true)

            devices.deviceAccessDenied = true
            compare(title.text, "A Vorlan device was found, but you may not open it")
            compare(findChild(cover, "accessDeniedHelp").visible, true)
            compare(findChild(cover, "noDeviceHint").visible, false)
            compare(findChild(cover, "accessDeniedExplanation").text, data.explanation)
            compare(commands.text.split("\n"), [
                data.install,
                "sudo udevadm control --reload && sudo udevadm trigger"])
            if (data.oneLineEach)
                compare(commands.lineCount, 2)
        }

        function test_virtualDeviceButton() {
            devices.enableVirtualDevice = true
            const window = shownWindow(true)
            const button = findChild(window.contentItem, "virtualDeviceButton")
            compare(button.visible, true)
            // Within the device rail (the folded profiles menu, 90 wide), on one line in English.
            verify(button.x >= 0 && button.x + button.width <= 90, button.x + " + " + button.width)
            compare(button.height, 20)
            compare(button.text, "Add virtual")
            mouseClick(button)
            compare(devices.calls, ["inject Demo Demo"])
            compare(button.text, "Remove virtual")
            mouseClick(button)
            compare(devices.calls, ["inject Demo Demo", "remove Demo Demo"])
            compare(button.text, "Add virtual")
        }

        // With no browser to start (none named, no opener on the path), the
        // feedback button shows the address rather than nothing.
        function test_feedbackWithoutABrowserShowsTheAddress() {
            const path = QmlUtils.getEnvironentVariable("PATH")
            TestEnvironment.setVariable("PATH", "/nonexistent")
            TestEnvironment.unsetVariable("BROWSER")
            TestEnvironment.unsetVariable("DEFAULT_BROWSER")
            const window = shownWindow(true)
            mouseClick(findChild(window.contentItem, "feedbackButton"))
            TestEnvironment.setVariable("PATH", path)
            tryVerify(() => window.noBrowserPopup !== null && window.noBrowserPopup.opened)
            verify(window.noBrowserPopup.bodyText.indexOf("https://www.vorlan.com/support") >= 0,
                   window.noBrowserPopup.bodyText)
            window.noBrowserPopup.accept()
        }

        function test_virtualDeviceButtonHiddenUnlessAsked() {
            const window = shownWindow(true)
            compare(findChild(window.contentItem, "virtualDeviceButton").visible, false)
        }

        function test_profileSwitchingLock() {
            const window = shownWindow(true)
            compare(profiles.switchingEnabled, false) // no hardware profiles
            features.hwProfiles = hwProfiles
            compare(profiles.switchingEnabled, true)
            hwProfiles.indexUpdateInProgress = true
            compare(profiles.switchingEnabled, false)
            hwProfiles.indexUpdateInProgress = false
            features.deviceDisplay = display
            compare(profiles.switchingEnabled, true)
            display.imageProcessingInProgress = true
            compare(profiles.switchingEnabled, false)
            display.imageProcessingInProgress = false
            display.imageUploadInProgress = true
            compare(profiles.switchingEnabled, false)
        }

        function test_imageProgressFollowsTheDisplay() {
            features.deviceDisplay = display
            const window = shownWindow(true)
            compare(window.imageProgressDialog, null) // made when first shown
            display.imageProcessingInProgress = true
            const dialog = window.imageProgressDialog
            tryCompare(dialog, "visible", true)
            compare(dialog.progressIndeterminate, true)
            display.imageProcessingInProgress = false
            display.imageUploadInProgress = true
            display.uploadProgress = 40
            compare(dialog.progressIndeterminate, false)
            compare(dialog.progress, 40)
            display.imageUploadInProgress = false
            tryCompare(dialog, "visible", false)
        }

        // A press that lands outside an editor that loses focus on presses
        // moves the focus on, so the editor commits.
        // The keyboard's ring shows around a control of a dialog, over the
        // dialog's card: the picture of the window differs where it is drawn.
        function test_focusRingShowsOverADialog() {
            const window = shownWindow(true)
            window.requestActivate()
            tryCompare(window, "active", true)
            window.openSettings(0)
            const dialog = window.settingsDialog
            tryCompare(dialog, "opened", true)
            let focused = null
            for (let i = 0; i < 20 && focused === null; ++i) {
                keyClick(Qt.Key_Tab)
                const item = KeyboardFocus.item
                if (item && item.width > 20 && dialog.contentItem.parent && dialog.contentItem.parent.contains(
                        dialog.contentItem.parent.mapFromItem(item, item.width / 2, item.height / 2)))
                    focused = item
            }
            verify(focused, "Tab reaches a control of the dialog")
            const ring = findChild(window.contentItem.parent, "focusRing")
            verify(ring && ring.visible)
            waitForRendering(window.contentItem)
            const at = window.contentItem.mapFromItem(focused, focused.width + 3, focused.height / 2)
            const marked = grabImage(window.contentItem).pixel(Math.round(at.x), Math.round(at.y))
            ring.opacity = 0
            waitForRendering(window.contentItem)
            const unmarked = grabImage(window.contentItem).pixel(Math.round(at.x), Math.round(at.y))
            ring.opacity = 1
            verify(!Qt.colorEqual(marked, unmarked), "the ring is drawn over the dialog: " + marked + " " + unmarked)
            dialog.close()
        }

        // A start that set something aside says so as the window comes up,
        // with no script error on the way (the notice is made only then).
        function test_setAsideSaidAtStart() {
            recovery.keptAside = [{ key: "", fileName: "settings.json", file: "/home/user/.config/Vorlan/ZEL/settings.json",
                                    keptAs: "/home/user/.config/Vorlan/ZEL/settings.json.broken-1" }]
            const window = createWindow({ settingsRecovery: recovery })
            tryVerify(() => window.setAsideDialog !== null && window.setAsideDialog.opened, 5000)
            window.setAsideDialog.close()
            tryCompare(recovery.keptAside, "length", 0)
        }

        function test_pressOutsideMovesFocusOn() {
            const window = shownWindow(true)
            const editor = editorComponent.createObject(window.contentItem, { x: 400, y: 200 })
            const other = editorComponent.createObject(window.contentItem, { x: 400, y: 300 })
            window.requestActivate()
            tryCompare(window, "active", true)
            editor.forceActiveFocus()
            tryCompare(editor, "activeFocus", true)
            mouseClick(window.contentItem, 900, 600)
            compare(editor.activeFocus, false)
            editor.destroy()
            other.destroy()
        }
    }

    Component {
        id: editorComponent
        FocusScope {
            readonly property bool mousePressLosesFocus: true
            width: 80
            height: 24
            activeFocusOnTab: true
        }
    }
}
