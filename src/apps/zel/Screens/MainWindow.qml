import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import QtQml.Models 2.15
import Global 1.0
import Controls 1.0
import UtilsQt 1.0
import "AppSettings"

// The frameless main window: top strip, content, the no-device screen, the
// dialogs, the tray icon, and the rules that close, hide, show and quit.
ApplicationWindow {
    id: root

    // Services, handed over by main.qml (tests hand stand-ins).
    property QtObject devicesListModel: null
    property int visibleDeviceCount: 0
    // The selected device's features (SelectedDeviceFeatures).
    property QtObject deviceFeatures: null
    property QtObject pairingModule: null
    property QtObject updateModule: null
    // How firmware updates ended, whichever device entry learnt it (FirmwareOutcomes).
    property QtObject firmwareOutcomes: null
    property QtObject profilesModel: null
    property QtObject translator: null
    property QtObject settingsAccessor: null
    property QtObject themeSetting: null
    property QtObject pathsSettings: null
    property QtObject notificationSettings: null
    // What the settings store set aside at this start, and whether it can
    // save (SettingsRecovery).
    property QtObject settingsRecovery: null
    property var favoriteColorsModel: null
    // Made once per device row (with the row's roles in its context); emits
    // criticalBatteryMessage(deviceName).
    property Component batteryWatcher: null
    property bool startMinimized: false

    // The virtual entry of the catalogue.
    readonly property string virtualSubModel: "Demo"
    readonly property string virtualUid: "Demo"
    property bool virtualInjected: false

    // A firmware update runs on some device, selected or not.
    readonly property bool fwUpdateRunning: devicesListModel !== null && devicesListModel.fwUpdateInProgress === true
    // Nothing may end the program while one of these runs.
    readonly property bool closingLocked: ZelGlobals.fwUpdateInProgress
                                          || (pairingModule !== null && pairingModule.pairInProgress === true)
    // Only where the tray can show the window again is it hidden.
    property bool trayAvailable: trayIcon.available
    readonly property alias mouseArea: windowMouseArea
    // The profiles, screens and device panel; null until a device is first listed.
    readonly property alias mainContent: contentLoader.item
    readonly property alias trayIcon: trayIcon
    // The dialogs, each null until it is first wanted (LazyPopup).
    readonly property alias settingsDialog: settingsLoader.item
    readonly property alias imageProgressDialog: imageProgressLoader.item
    readonly property alias soundProgressDialog: soundProgressLoader.item
    readonly property alias softwareUpdateDialog: softwareUpdateLoader.item
    readonly property alias softwareStatusDialog: softwareStatusLoader.item
    readonly property alias newFirmwareDialog: newFirmwareLoader.item
    readonly property alias inoperableDeviceDialog: inoperableLoader.item
    readonly property alias firmwareUpdateDialog: firmwareUpdateLoader.item
    readonly property alias firmwareFailedDialog: firmwareFailedLoader.item
    readonly property alias firmwareHelpPopup: firmwareHelpLoader.item
    readonly property alias firmwareConfirmedPopup: firmwareConfirmedLoader.item
    readonly property alias noBrowserPopup: noBrowserLoader.item
    readonly property alias setAsideDialog: setAsideLoader.item

    // Asks the application to quit; main.qml answers with Qt.quit().
    signal quitRequested()

    // The size the interface is laid out for. Where the screen leaves less
    // room, the window takes what there is and shows all of its content,
    // scaled down as a whole.
    readonly property int designWidth: 1360
    readonly property int designHeight: 840
    // Where the window must fit: what the screen leaves to windows. The
    // offscreen platform's screen is a fixed stand-in, not a place to fit.
    property rect availableArea: {
        // Read so that the area is looked at again when a screen changes.
        void(root.screen)
        void(Screen.desktopAvailableWidth)
        void(Screen.desktopAvailableHeight)
        return Qt.platform.pluginName === "offscreen" ? Qt.rect(0, 0, 0, 0) : QmlUtils.availableGeometry(root)
    }
    readonly property real contentScale: availableArea.width > 0 && availableArea.height > 0
                                         ? Math.min(1, availableArea.width / designWidth,
                                                    availableArea.height / designHeight)
                                         : 1
    readonly property alias designArea: designArea

    Binding {
        target: ZelGlobals
        property: "hairline"
        value: Math.max(1, 1 / (root.contentScale * Screen.devicePixelRatio))
    }

    objectName: "RootWindow"
    title: "Zelmar"
    width: Math.round(designWidth * contentScale)
    height: Math.round(designHeight * contentScale)
    flags: Qt.Window | Qt.FramelessWindowHint
    color: ZelColor.background
    visible: false

    Component.onCompleted: {
        Qt.callLater(followFirmwareQuestion)
        placeInAvailableArea()
        if (!startMinimized)
            show()
        else if (!trayAvailable)
            showMinimized() // no tray to come back from: stay on the taskbar
    }
    onContentScaleChanged: placeInAvailableArea()

    // A window scaled to the available area is placed in it, centred. Worked
    // out from the scale: the size may not have followed it yet.
    function placeInAvailableArea() {
        if (contentScale >= 1)
            return
        x = availableArea.x + Math.round((availableArea.width - Math.round(designWidth * contentScale)) / 2)
        y = availableArea.y + Math.round((availableArea.height - Math.round(designHeight * contentScale)) / 2)
    }

    onClosing: (close) => {
        if (closingLocked)
            close.accepted = false
    }

    function preferClose() {
        return QmlUtils.getEnvironentVariable("ZEL_PREFER_CLOSE") === "1"
    }

    // The close button of the top strip. Without a tray there is nothing to
    // hide to and nothing to quit from later: closing quits.
    function closeButtonClicked() {
        if (preferClose() || !trayAvailable) {
            if (!closingLocked)
                quitRequested()
            return
        }
        hideToTray()
    }

    // Hidden only where the tray can show the window again.
    function hideToTray() {
        if (trayAvailable)
            hide()
        else
            showMinimized()
    }

    function showFromTray() {
        QmlUtils.showWindow(root)
    }

    function quitFromTray() {
        if (!closingLocked)
            quitRequested()
    }

    // Opens the settings on a page (an index of SettingsDialog.pages).
    function openSettings(pageIndex) {
        const dialog = settingsLoader.open()
        if (pageIndex !== undefined)
            dialog.currentIndex = pageIndex
        return dialog
    }

    // The selected device's firmware dialogs open from its state: the offer
    // once when a device is selected (or its feature arrives), the question
    // for as long as the device can only be updated.
    function checkFirmwareOffer() {
        if (selectedFirmware.offerDue(notificationSettings))
            newFirmwareLoader.open()
    }
    function followFirmwareQuestion() {
        const shown = inoperableLoader.item !== null && inoperableLoader.item.visible
        if (selectedFirmware.questionWanted && !shown)
            inoperableLoader.open()
        else if (!selectedFirmware.questionWanted && shown)
            inoperableLoader.reject()
    }

    function toggleVirtualDevice() {
        if (virtualInjected)
            devicesListModel.removeVirtualDevice(virtualSubModel, virtualUid)
        else
            devicesListModel.injectVirtualDevice(virtualSubModel, virtualUid)
        virtualInjected = !virtualInjected
    }

    // On every press anywhere; the press itself goes on to the item under it.
    function applyPressFocusRules(windowX, windowY) {
        const item = activeFocusItem
        if (!item)
            return
        if ((ZelGlobals.profileMenuHasTabFocus || item.mousePressDisablesVisualFocus === true)
                && item.focusReason !== undefined)
            item.focusReason = Qt.OtherFocusReason
        if (item.mousePressLosesFocus === true) {
            const local = item.mapFromItem(null, windowX, windowY)
            if (!item.contains(local)) {
                const next = item.nextItemInFocusChain(true)
                if (next)
                    next.forceActiveFocus(Qt.MouseFocusReason)
            }
        }
    }

    // The palette, the folder memory and the favourites follow the real services.
    Binding { target: ZelColor; property: "themeSetting"; value: root.themeSetting
              restoreMode: Binding.RestoreBindingOrValue }
    Binding { target: ZelColor; property: "settingsAccessor"; value: root.settingsAccessor
              restoreMode: Binding.RestoreBindingOrValue }
    Binding { target: ZelGlobals; property: "pathsSettings"; value: root.pathsSettings
              restoreMode: Binding.RestoreBindingOrValue }
    Binding { target: ZelGlobals; property: "favoriteColorsModel"; value: root.favoriteColorsModel
              restoreMode: Binding.RestoreBindingOrValue }

    Binding {
        target: root.profilesModel
        when: root.profilesModel !== null
        restoreMode: Binding.RestoreBindingOrValue
        property: "switchingEnabled"
        value: {
            const features = root.deviceFeatures
            if (!features || !features.hwProfiles || features.hwProfiles.indexUpdateInProgress)
                return false
            const display = features.deviceDisplay
            return !display || !(display.imageUploadInProgress || display.imageProcessingInProgress)
        }
    }

    // Everything but the dialogs, laid out at the designed size and scaled
    // with the window: to the size the window was given, which at a
    // fractional screen scale the platform may round a pixel or two below
    // the size asked for.
    Item {
        id: designArea
        objectName: "designArea"
        width: root.designWidth
        height: root.designHeight
        scale: Math.min(root.contentScale, root.width / root.designWidth, root.height / root.designHeight)
        transformOrigin: Item.TopLeft

        // Made when a device is first listed, then kept: until then the no-device
        // screen covers all of it, and a program that waits in the tray for a
        // device holds none of it.
        Loader {
            id: contentLoader

            readonly property bool needed: root.visibleDeviceCount > 0

            anchors.fill: parent
            active: false
            onNeededChanged: if (needed) active = true
            Component.onCompleted: if (needed) active = true

            sourceComponent: MainContent {
                features: root.deviceFeatures
                devicesModel: root.devicesListModel
                cursorTarget: windowMouseArea
            }
        }

        DeviceNotDetected {
            objectName: "deviceNotDetected"
            anchors.fill: parent
            accessDenied: root.devicesListModel !== null && root.devicesListModel.deviceAccessDenied === true
            udevRulesFile: root.devicesListModel !== null && typeof root.devicesListModel.udevRulesFile === "string"
                           ? root.devicesListModel.udevRulesFile : ""
            visible: root.visibleDeviceCount === 0
        }

        MainTopPanel {
            id: topPanel
            objectName: "mainTopPanel"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 10
            enabled: !ZelGlobals.macroRecordingOrEditing
            updateAvailable: root.updateModule !== null && root.updateModule.updateAvailable === true

            onFeedbackClicked: root.openFeedback()
            onSettingsClicked: root.openSettings()
            onMinimizeClicked: root.showMinimized()
            onCloseClicked: root.closeButtonClicked()
            onStartMove: root.startSystemMove()
        }

        // The settings cannot be written, and why, while that lasts; then,
        // for a while or until clicked, that they are written again.
        ZelWarningBanner {
            id: saveBanner
            objectName: "settingsSaveBanner"

            readonly property QtObject recovery: root.settingsRecovery
            readonly property bool failing: recovery !== null && !!recovery.unsavedFile
            readonly property bool savedAgain: recovery !== null && recovery.savedAgain === true

            // In the corner, clear of the device row at the bottom's middle.
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            width: 420
            z: 70
            visible: failing || savedAgain
            title: failing ? qsTr("The settings cannot be saved") : qsTr("The settings are saved again")
            description: failing
                         ? qsTr("The file %1 cannot be written: %2. The program keeps trying. Until it succeeds, what you change is kept only while the program runs.")
                           .arg(recovery.unsavedFileName).arg(recovery.unsavedReason)
                         : qsTr("Everything you changed is in the settings files.")

            Timer {
                running: saveBanner.savedAgain
                interval: 10000
                onTriggered: saveBanner.recovery.dismissSavedAgain()
            }
            MouseArea {
                anchors.fill: parent
                enabled: saveBanner.savedAgain
                onClicked: saveBanner.recovery.dismissSavedAgain()
            }
        }

        // Within the device rail (the folded profiles menu, 90 wide) rather
        // than reaching over the page column: a text of several words takes
        // a second line, one without spaces (Chinese, Japanese) a smaller size.
        ZelButton {
            id: virtualButton
            objectName: "virtualDeviceButton"

            readonly property bool spaced: text.indexOf(" ") >= 0

            anchors.left: parent.left
            anchors.bottom: parent.bottom
            anchors.margins: 4
            z: 60
            visible: root.devicesListModel !== null && root.devicesListModel.enableVirtualDevice === true
            width: 90 - 2 * anchors.margins
            height: Math.max(20, implicitContentHeight + topPadding + bottomPadding)
            padding: 2
            leftPadding: 1
            rightPadding: 1
            font.pixelSize: 10
            text: root.virtualInjected ? qsTr("Remove virtual") : qsTr("Add virtual")
            onClicked: root.toggleVirtualDevice()

            contentItem: Text {
                text: virtualButton.text
                font: virtualButton.font
                wrapMode: virtualButton.spaced ? Text.WordWrap : Text.NoWrap
                fontSizeMode: virtualButton.spaced ? Text.FixedSize : Text.HorizontalFit
                minimumPixelSize: 8
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: virtualButton.hoveredOrFocused ? ZelColor.selected : ZelColor.mainBlack
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: ZelColor.defaultGrey
        z: 50
    }

    // Wherever Tab takes the focus, over the dialogs too: in the window's
    // own root item, beside the overlay that holds the dialogs (an
    // application window's content lies under that overlay, whatever its z,
    // where the ring was hidden under every dialog's card).
    FocusRing {
        parent: root.contentItem.parent
    }

    LazyPopup {
        id: settingsLoader
        objectName: "settingsLoader"
        sourceComponent: SettingsDialog {
            objectName: "settingsDialog"
            parent: Overlay.overlay
            translator: root.translator
            settingsAccessor: root.settingsAccessor
            updateModule: root.updateModule
        }
    }

    LazyPopup {
        id: softwareUpdateLoader
        objectName: "softwareUpdateLoader"
        sourceComponent: SoftwareUpdate {
            objectName: "softwareUpdateDialog"
            parent: Overlay.overlay
            updateModule: root.updateModule
            notificationSettings: root.notificationSettings
        }
    }

    LazyPopup {
        id: softwareStatusLoader
        objectName: "softwareStatusLoader"

        function openByStatus(status) {
            active = true
            item.openByStatus(status)
        }

        sourceComponent: NewSoftwareDialog {
            objectName: "softwareStatusDialog"
            parent: Overlay.overlay
            updateModule: root.updateModule
        }
    }

    Connections {
        target: root.updateModule
        ignoreUnknownSignals: true

        function onShowSwUpdateDialog(isManual) {
            // An automatic offer of a version the user put off stays quiet.
            if (!isManual && root.notificationSettings !== null
                    && root.notificationSettings.isSwVersionDisabled(root.updateModule.newSwVersion))
                return
            softwareUpdateLoader.active = true
            softwareUpdateLoader.item.manuallyOpened = isManual
            softwareUpdateLoader.open()
        }
        function onShowUpToDateDialog() {
            softwareStatusLoader.openByStatus(NewSoftwareDialog.Status.UpToDate)
        }
        function onShowErrorDialog() {
            softwareStatusLoader.close()
            softwareStatusLoader.openByStatus(NewSoftwareDialog.Status.Fail)
        }
        function onShowCheckRunningDialog() {
            softwareStatusLoader.openByStatus(NewSoftwareDialog.Status.Checking)
        }
        function onUpdateInProgressChanged() {
            if (root.updateModule.updateInProgress)
                softwareStatusLoader.openByStatus(NewSoftwareDialog.Status.Downloading)
        }
        function onShowFwErrorDialog() {
            firmwareFailedLoader.open()
        }
    }

    // The selected device's firmware: the offer, the question for a device
    // that can only be updated, the progress and the download failure.
    FirmwareDevice {
        id: selectedFirmware
        feature: root.deviceFeatures ? root.deviceFeatures.fwUpdate : null
        deviceInfo: root.deviceFeatures ? root.deviceFeatures.deviceInfo : null
        controller: root.deviceFeatures ? root.deviceFeatures.device : null

        // After the current event: the feature's other properties may still change.
        onFeatureChanged: Qt.callLater(root.checkFirmwareOffer)
        onQuestionWantedChanged: Qt.callLater(root.followFirmwareQuestion)
    }

    // While an update runs nothing rescans, selects another device or ends the
    // program, whichever dialog started it and whichever device is selected.
    Binding {
        target: ZelGlobals
        property: "fwUpdateInProgress"
        value: root.fwUpdateRunning
        restoreMode: Binding.RestoreBindingOrValue
    }
    Binding {
        target: root.devicesListModel
        when: root.devicesListModel !== null
        property: "enableAutoSelect"
        value: !root.fwUpdateRunning
        restoreMode: Binding.RestoreBindingOrValue
    }
    // Every failure, with its reason: also one learnt by an entry that is not
    // selected, or that went away with its device (unplugged, never back).
    // Without the program's record of the updates, the selected device says it.
    function showFirmwareHelp(model, reason, imageAtFault) {
        console.log("Firmware update failed")
        const help = firmwareHelpLoader.open()
        help.model = model
        help.reason = reason
        help.imageAtFault = imageAtFault
    }
    // A device back running the version written after the window had said its
    // update failed: that model's help no longer holds, and the window says
    // the update went through after all. A confirmation that contradicts
    // nothing said needs no word.
    function showFirmwareConfirmed(model, version) {
        console.log("Firmware update confirmed after its failure was said")
        const help = firmwareHelpLoader.item
        if (help && help.visible && help.model === model)
            help.close()
        const confirmed = firmwareConfirmedLoader.open()
        confirmed.model = model
        confirmed.version = version
    }
    Connections {
        target: root.firmwareOutcomes
        ignoreUnknownSignals: true

        function onUpdateFailed(model, reason, imageAtFault) {
            root.showFirmwareHelp(model, reason, imageAtFault)
        }
        function onUpdateConfirmed(model, version, failureSaid) {
            if (failureSaid)
                root.showFirmwareConfirmed(model, version)
        }
    }
    Connections {
        target: selectedFirmware.feature
        enabled: root.firmwareOutcomes === null
        ignoreUnknownSignals: true

        function onUpdateFailed() {
            const feature = selectedFirmware.feature
            root.showFirmwareHelp("", feature.failureReason !== undefined ? feature.failureReason : "",
                                  feature.failureInImage === true)
        }
    }

    // The feedback page in the browser; where no browser can be started the
    // user gets its address instead of nothing.
    function openFeedback() {
        const address = qsTr("https://www.vorlan.com/support")
        if (Qt.openUrlExternally(address))
            return
        console.log("No web browser could be started for " + address)
        noBrowserLoader.open().address = address
    }

    // Settings that could not be read at this start: said once the window is
    // there, and again for whatever is set aside later in the run.
    LazyPopup {
        id: setAsideLoader
        objectName: "setAsideLoader"
        readonly property bool shown: root.settingsRecovery !== null && root.settingsRecovery.keptAside.length > 0
        needed: shown
        onShownChanged: if (shown) open()
        Component.onCompleted: if (shown) open()
        sourceComponent: SettingsSetAside {
            objectName: "setAsideDialog"
            parent: Overlay.overlay
            recovery: root.settingsRecovery
        }
    }

    LazyPopup {
        id: noBrowserLoader
        objectName: "noBrowserLoader"
        sourceComponent: ZelPopup {
            property string address
            objectName: "noBrowserPopup"
            parent: Overlay.overlay
            headerText: qsTr("No web browser found")
            bodyText: qsTr("Please open this address in a web browser:") + "\n" + address
        }
    }

    LazyPopup {
        id: newFirmwareLoader
        objectName: "newFirmwareLoader"
        sourceComponent: NewFirmwareDialog {
            objectName: "newFirmwareDialog"
            parent: Overlay.overlay
            device: selectedFirmware
            notificationSettings: root.notificationSettings
            onAccepted: firmwareUpdateLoader.open()
        }
    }

    LazyPopup {
        id: inoperableLoader
        objectName: "inoperableLoader"
        sourceComponent: InoperableDevice {
            objectName: "inoperableDeviceDialog"
            parent: Overlay.overlay
            device: selectedFirmware
            onAccepted: firmwareUpdateLoader.open()
        }
    }

    LazyPopup {
        id: firmwareUpdateLoader
        objectName: "firmwareUpdateLoader"
        sourceComponent: FirmwareUpdate {
            objectName: "firmwareUpdateDialog"
            parent: Overlay.overlay
            device: selectedFirmware
        }
    }

    LazyPopup {
        id: firmwareHelpLoader
        objectName: "firmwareHelpLoader"
        sourceComponent: FirmwareHelpPopup {
            objectName: "firmwareHelpPopup"
            parent: Overlay.overlay
        }
    }

    LazyPopup {
        id: firmwareConfirmedLoader
        objectName: "firmwareConfirmedLoader"
        sourceComponent: ZelPopup {
            property string model
            property string version
            objectName: "firmwareConfirmedPopup"
            parent: Overlay.overlay
            headerText: qsTr("Firmware update confirmed")
            bodyText: qsTr("%1 is back, running the new firmware %2: its update went through after all.")
                      .arg(model).arg(version)
        }
    }

    LazyPopup {
        id: firmwareFailedLoader
        objectName: "firmwareFailedLoader"
        sourceComponent: NewFirmwareFailedDialog {
            objectName: "firmwareFailedDialog"
            parent: Overlay.overlay
            device: selectedFirmware
        }
    }

    Connections {
        target: root.devicesListModel
        ignoreUnknownSignals: true

        function onSelectedDeviceChanged() {
            firmwareUpdateLoader.reject()
            newFirmwareLoader.reject()
            firmwareFailedLoader.reject()
        }
    }

    // The progress of a picture or sound sent to the device, shown from the
    // feature's state.
    LazyPopup {
        id: imageProgressLoader
        objectName: "imageProgressLoader"
        readonly property QtObject display: root.deviceFeatures ? root.deviceFeatures.deviceDisplay : null
        readonly property bool shown: display !== null
                                      && (display.imageUploadInProgress === true || display.imageProcessingInProgress === true)
        needed: shown
        sourceComponent: ProgressDialog {
            objectName: "imageProgressDialog"
            parent: Overlay.overlay
            titleText: qsTr("Image is loading")
            progressTo: 100
            progress: imageProgressLoader.display ? imageProgressLoader.display.uploadProgress : 0
            progressIndeterminate: imageProgressLoader.display !== null && imageProgressLoader.display.imageProcessingInProgress === true
            visible: imageProgressLoader.shown
        }
    }

    LazyPopup {
        id: soundProgressLoader
        objectName: "soundProgressLoader"
        readonly property QtObject sound: root.deviceFeatures ? root.deviceFeatures.sound : null
        readonly property bool shown: sound !== null
                                      && (sound.soundUploadInProgress === true || sound.soundProcessingInProgress === true)
        needed: shown
        sourceComponent: ProgressDialog {
            objectName: "soundProgressDialog"
            parent: Overlay.overlay
            titleText: qsTr("Custom Audio Transmission")
            progressTo: 100
            progress: soundProgressLoader.sound ? soundProgressLoader.sound.uploadProgress : 0
            progressIndeterminate: soundProgressLoader.sound !== null && soundProgressLoader.sound.soundProcessingInProgress === true
            visible: soundProgressLoader.shown
        }
    }

    ZelBusyIndicatorOverlay {
        objectName: "hwProfilesBusy"
        indicatorSize: 65
        readonly property QtObject hwProfiles: root.deviceFeatures ? root.deviceFeatures.hwProfiles : null
        visible: hwProfiles !== null && hwProfiles.indexUpdateInProgress === true
    }

    MainTrayIcon {
        id: trayIcon
        updateAvailable: topPanel.updateAvailable
        quitEnabled: !root.closingLocked
        onShowRequested: root.showFromTray()
        onQuitRequested: root.quitFromTray()
    }

    // One battery watcher per device, hidden devices too.
    Instantiator {
        model: root.batteryWatcher ? root.devicesListModel : null
        delegate: root.batteryWatcher
        onObjectAdded: (index, object) => object.criticalBatteryMessage.connect(trayIcon.showCriticalBattery)
    }

    // Above all content, watching every press without taking it.
    MouseArea {
        id: windowMouseArea
        objectName: "windowMouseArea"
        anchors.fill: parent
        z: 100
        acceptedButtons: Qt.AllButtons
        propagateComposedEvents: true
        onPressed: (mouse) => {
            root.applyPressFocusRules(mouse.x, mouse.y)
            mouse.accepted = false
        }
    }
}
