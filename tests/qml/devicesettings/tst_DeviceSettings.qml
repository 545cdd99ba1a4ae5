import QtQuick 2.15
import QtTest 1.15
import "qrc:/Screens"

// The device settings dialog over real features of an emulated keyboard.
Item {
    id: scene
    width: 1000
    height: 800

    Component {
        id: dialogComponent
        DeviceSettings {}
    }

    TestCase {
        name: "DeviceSettings"
        when: windowShown

        function openFor(gamingBrand) {
            const device = DeviceSettingsRig.create(gamingBrand)
            verify(device !== undefined && device !== null, "the features became available")
            const dialog = createTemporaryObject(dialogComponent, scene, { "device": device })
            dialog.open()
            tryVerify(() => dialog.opened)
            tryVerify(() => dialog.sleepMode !== null)
            return dialog
        }

        // As the user does: the arrow keys, one step a click.
        function stepTo(box, value) {
            box.spinBox.forceActiveFocus()
            while (box.spinBox.value < value)
                keyClick(Qt.Key_Up)
            while (box.spinBox.value > value)
                keyClick(Qt.Key_Down)
        }

        function shown(dialog, name) {
            const item = findChild(dialog.contentItem, name)
            verify(item !== null, name)
            return item.visible
        }

        function test_chipVendorKeyboard() {
            const dialog = openFor(false)
            compare(findChild(dialog.contentItem, "deviceSettingsTitle").text, "Device Settings")
            verify(shown(dialog, "powerSavingTitle"))
            verify(shown(dialog, "sleepBox"))
            verify(shown(dialog, "hibernateBox"))
            verify(!shown(dialog, "brandHibernate"))
            // Its battery fixes its own levels: nothing to choose.
            verify(dialog.battery !== null)
            verify(!shown(dialog, "lowBatteryBox"))
            verify(!shown(dialog, "criticalBatteryBox"))

            const sleep = findChild(dialog.contentItem, "sleepBox")
            compare(sleep.value, 60)
            verify(sleep.checked)
            compare(sleep.from, 30)
            compare(sleep.to, 300)
            compare(sleep.unitText, "sec")
            compare(findChild(dialog.contentItem, "hibernateBox").value, 30)
            compare(findChild(dialog.contentItem, "hibernateBox").unitText, "min")
        }

        // Unchecking writes the switch at once (well before the delay of values),
        // and the device gets 0 while the delay is kept.
        function test_uncheckingSleepWritesZeroAtOnce() {
            const dialog = openFor(false)
            const sleep = findChild(dialog.contentItem, "sleepBox")
            const feature = DeviceSettingsRig.sleepMode()
            // The feature has it when the click returns; the keyboard gets it as
            // soon as its write is through, however long a loaded machine takes.
            mouseClick(sleep.children[0])
            compare(feature.sleepModeEnabled, false)
            tryVerify(() => DeviceSettingsRig.timer(34) === "0000")
            compare(feature.sleepDelay, 60)
            verify(!sleep.spinBox.enabled)

            mouseClick(sleep.children[0])
            compare(feature.sleepModeEnabled, true)
            tryVerify(() => DeviceSettingsRig.timer(34) === "3c00")
        }

        // A value reaches the feature 500 ms after its last change; a 0 met
        // while the box is checked never does.
        function test_valuesWaitForTheLastChange() {
            const dialog = openFor(false)
            const hibernate = findChild(dialog.contentItem, "hibernateBox")
            const feature = DeviceSettingsRig.sleepMode()
            // Both changes in one turn, so that no time a loaded machine takes
            // between them can let the first one through.
            const changes = []
            const record = () => changes.push(feature.hibernateDelay)
            feature.hibernateDelayChanged.connect(record)
            hibernate.value = 40
            hibernate.valueModified()
            hibernate.value = 45
            hibernate.valueModified()
            compare(feature.hibernateDelay, 30)
            tryCompare(feature, "hibernateDelay", 45)
            feature.hibernateDelayChanged.disconnect(record)
            compare(changes, [45])
            tryVerify(() => DeviceSettingsRig.timer(36) === "2d00")

            hibernate.value = 0
            hibernate.valueModified()
            wait(800)
            compare(feature.hibernateDelay, 45)
        }

        function test_featureChangesShowInTheDialog() {
            const dialog = openFor(false)
            const feature = DeviceSettingsRig.sleepMode()
            feature.hibernateModeEnabled = false
            const hibernate = findChild(dialog.contentItem, "hibernateBox")
            tryCompare(hibernate, "checked", false)
            feature.sleepDelay = 90
            tryCompare(findChild(dialog.contentItem, "sleepBox").spinBox, "value", 90)
        }

        // The gaming-brand device: no hibernation switch, and hibernation
        // never earlier than sleep while sleep is on.
        function test_gamingBrandHibernate() {
            const dialog = openFor(true)
            verify(dialog.braskDeviceMode !== null)
            verify(!shown(dialog, "hibernateBox"))
            verify(shown(dialog, "brandHibernate"))
            const spin = findChild(dialog.contentItem, "brandHibernateSpin")
            const sleep = findChild(dialog.contentItem, "sleepBox")
            const feature = DeviceSettingsRig.sleepMode()
            // Title and field in line with the sleep box's beside them.
            const title = findChild(dialog.contentItem, "brandHibernateTitle")
            const sleepTitle = sleep.children[0]
            compare(title.mapToItem(null, 0, title.height / 2).y, sleepTitle.mapToItem(null, 0, sleepTitle.height / 2).y)
            compare(spin.mapToItem(null, 0, 0).y, sleep.spinBox.mapToItem(null, 0, 0).y)
            compare(spin.from, 5)
            compare(spin.value, 30)

            // Sleep on at 20: the hibernation box cannot go below 20.
            feature.sleepDelay = 20
            tryCompare(spin, "from", 20)
            for (let step = 0; step < 15; ++step)
                spin.decrease()
            compare(spin.value, 20)

            mouseClick(sleep.children[0])
            tryCompare(spin, "from", 5)
            verify(feature.hibernateModeEnabled) // never changed here
        }

        function settingsOf(feature) {
            return [feature.sleepModeEnabled, feature.sleepDelay, feature.hibernateModeEnabled, feature.hibernateDelay]
        }

        // The dialog outlives the device it shows: handed another one, it shows
        // that device's settings and writes none of the last one's into it,
        // while a change still waiting for its delay reaches the device it was
        // made on.
        function test_anotherDeviceKeepsItsOwnSettings_data() {
            return [
                { tag: "keyboard to keyboard", first: false, second: false },
                { tag: "keyboard to mouse", first: false, second: true },
                { tag: "mouse to keyboard", first: true, second: false },
            ]
        }
        function test_anotherDeviceKeepsItsOwnSettings(data) {
            const dialog = openFor(data.first)
            const other = DeviceSettingsRig.add(data.second)
            verify(other !== undefined && other !== null, "the second device's features became available")
            const first = DeviceSettingsRig.sleepMode(0)
            const second = DeviceSettingsRig.sleepMode(1)
            second.sleepModeEnabled = false
            second.sleepDelay = data.second ? 40 : 120
            second.hibernateDelay = 200
            const secondSettings = settingsOf(second)

            const sleep = findChild(dialog.contentItem, "sleepBox")
            stepTo(sleep, data.first ? 10 : 90)
            const firstSettings = [true, sleep.value, first.hibernateModeEnabled, first.hibernateDelay]
            dialog.device = other
            tryVerify(() => dialog.sleepMode === second)
            tryCompare(sleep, "checked", false)
            tryCompare(sleep.spinBox, "value", second.sleepDelay)

            wait(800)
            compare(settingsOf(second), secondSettings)
            compare(settingsOf(first), firstSettings)

            dialog.device = DeviceSettingsRig.deviceAt(0)
            tryVerify(() => dialog.sleepMode === first)
            tryCompare(sleep, "checked", true)
            tryCompare(sleep.spinBox, "value", firstSettings[1])
            wait(800)
            compare(settingsOf(first), firstSettings)
            compare(settingsOf(second), secondSettings)
        }

        // The gaming-brand mouse lets the user choose both battery levels, in its ranges.
        function test_gamingBrandBatteryLevels() {
            const dialog = openFor(true)
            verify(shown(dialog, "lowBatteryBox"))
            verify(shown(dialog, "criticalBatteryBox"))
            const low = findChild(dialog.contentItem, "lowBatteryBox").spinBox
            const critical = findChild(dialog.contentItem, "criticalBatteryBox").spinBox
            compare([low.from, low.to, low.value], [15, 30, 30])
            compare([critical.from, critical.to, critical.value], [5, 15, 15])
        }
    }
}
