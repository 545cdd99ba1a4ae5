import QtQuick 2.15
import QtTest 1.15
import Controls 1.0
import "qrc:/Screens"
import "qrc:/Screens/DeviceSettings"
import "../fakes"

// The pairing section, the pairing dialog and the dongle badge over stand-ins
// for the dongle's pairing feature and the pairing module.
Item {
    id: scene
    width: 1000
    height: 800

    Component { id: sectionComponent; PairingSection {} }
    Component { id: settingsComponent; DeviceSettings {} }
    Component { id: pairingComponent; PairingDevices {} }
    Component { id: badgeComponent; ZelDongleAttentionTag {} }
    Component { id: dongleComponent; FakePairingDongle {} }
    Component { id: moduleComponent; FakePairingModule {} }
    Component { id: modeComponent; QtObject {} }

    TestCase {
        name: "PairingScreens"
        when: windowShown

        readonly property string suffix: " (Switch the device to the WiFi mode)"
        readonly property string paired: "Your device is paired."
        readonly property string plugBoth: "Your device is not paired.\nPlease plug in both the device and dongle \nto pair them."
        readonly property string onlyOne: "Your device is not paired. In order to pair \na device with a dongle, please make sure \nthat only ONE keyboard is connected to the system."

        function test_section_data() {
            return [
                { tag: "paired, one of each", connected: true, ready: true, one: true, mode: true, text: paired, enabled: false },
                { tag: "paired, two of a product", connected: true, ready: true, one: false, mode: true, text: paired, enabled: false },
                { tag: "ready, one of each", connected: false, ready: true, one: true, mode: true, text: plugBoth + suffix, enabled: true },
                { tag: "not ready", connected: false, ready: false, one: true, mode: true, text: plugBoth + suffix, enabled: false },
                { tag: "not ready, two of a product", connected: false, ready: false, one: false, mode: true, text: plugBoth + suffix, enabled: false },
                { tag: "ready, two of a product", connected: false, ready: true, one: false, mode: true, text: onlyOne + suffix, enabled: false },
                { tag: "chip vendor, ready", connected: false, ready: true, one: true, mode: false, text: plugBoth, enabled: true },
                { tag: "chip vendor, two keyboards", connected: false, ready: true, one: false, mode: false, text: onlyOne, enabled: false },
            ]
        }
        function test_section(data) {
            const dongle = createTemporaryObject(dongleComponent, scene,
                                                 { isConnected: data.connected, isReadyToPair: data.ready })
            const module = createTemporaryObject(moduleComponent, scene, { oneDeviceToPair: data.one })
            const section = createTemporaryObject(sectionComponent, scene, {
                dongle: dongle, pairingModule: module, width: 600,
                deviceMode: data.mode ? createTemporaryObject(modeComponent, scene) : null
            })
            compare(findChild(section, "pairingText").text, data.text)
            compare(findChild(section, "pairButton").enabled, data.enabled)
            verify(section.visible)
        }

        // The separator sits between a firmware section without its check box and the pairing box.
        function test_sectionVisibility_data() {
            return [
                { tag: "no pairing feature", dongle: false, visibleFlag: true, firmware: true, force: false, section: false, separator: false },
                { tag: "hidden in the catalogue", dongle: true, visibleFlag: false, firmware: true, force: false, section: false, separator: false },
                { tag: "after the firmware section", dongle: true, visibleFlag: true, firmware: true, force: false, section: true, separator: true },
                { tag: "after the force-update box", dongle: true, visibleFlag: true, firmware: true, force: true, section: true, separator: false },
                { tag: "no firmware feature", dongle: true, visibleFlag: true, firmware: false, force: false, section: true, separator: false },
            ]
        }
        function test_sectionVisibility(data) {
            const dongle = data.dongle ? createTemporaryObject(dongleComponent, scene, { isPairingVisible: data.visibleFlag })
                                       : null
            const section = createTemporaryObject(sectionComponent, scene, {
                dongle: dongle, firmwareShown: data.firmware, forceUpdateShown: data.force
            })
            compare(section.visible, data.section)
            compare(findChild(section, "pairingSeparator").visible, data.separator)
        }

        // "Pair" opens the busy dialog, asks the module and closes the settings.
        function test_pairFromTheSettings() {
            const dongle = createTemporaryObject(dongleComponent, scene, { isReadyToPair: true })
            const module = createTemporaryObject(moduleComponent, scene, { oneDeviceToPair: true })
            const settings = createTemporaryObject(settingsComponent, scene, { pairingDongle: dongle, pairingModule: module })
            settings.open()
            tryVerify(() => settings.opened)
            const button = findChild(settings.contentItem, "pairButton")
            verify(button.enabled)
            mouseClick(button)
            compare(module.pairCalls, 1)
            tryVerify(() => !settings.visible)
            tryVerify(() => settings.pairingDevices.opened)

            // Success: the module's pairing ends and the dialog closes; no popup.
            module.pairInProgress = false
            module.pairSuccess()
            tryVerify(() => !settings.pairingDevices.visible)
            verify(!settings.pairingDevices.failurePopup.visible)
        }

        function test_failedPairingAsksForHelp() {
            const module = createTemporaryObject(moduleComponent, scene, { pairInProgress: true })
            const dialog = createTemporaryObject(pairingComponent, scene, { pairingModule: module })
            dialog.open()
            tryVerify(() => dialog.opened)
            verify(findChild(dialog.contentItem, "pairingBusy").running)
            module.pairFailed()
            tryVerify(() => !dialog.visible)
            tryVerify(() => dialog.failurePopup.opened)
            compare(dialog.failurePopup.headerText, "Your help is needed!")
            compare(dialog.failurePopup.bodyText,
                    "Please unplug & replug your VORLAN devices.\nPlease repeat the pairing process afterwards.")
            verify(!dialog.failurePopup.enableCancelButton)
            dialog.failurePopup.accept()
            tryVerify(() => !dialog.failurePopup.visible)
        }

        function test_badgeTellsWhyOnHover() {
            const badge = createTemporaryObject(badgeComponent, scene, { x: 100, y: 100 })
            compare(badge.width, 90)
            compare(badge.height, 90)
            const tip = findChild(badge, "dongleTooltip")
            compare(tip.text, "Disconnected")
            verify(!tip.visible)
            mouseMove(badge, 45, 45)
            tryVerify(() => tip.visible)
            mouseMove(scene, 5, 5)
            tryVerify(() => !tip.visible)
        }
    }
}
