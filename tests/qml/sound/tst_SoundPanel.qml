import QtQuick 2.15
import QtTest 1.15
import CppTypes 1.0
import Widgets 1.0
import "../fakes"

// The Sound screen over the real key-sound feature and its emulated keyboard:
// the switch and the sound buttons reach the keyboard's mode table, and a file
// handed to a custom slot arrives in the keyboard's sound table.
Item {
    id: scene
    width: 600
    height: 900

    Component {
        id: panelComponent
        SoundPanel {
            width: 300
        }
    }
    Component {
        id: fakeFeature
        FakeKeyboardSound {}
    }

    TestCase {
        name: "SoundPanel"
        when: windowShown

        property var feature: null
        property var panel: null

        function open(withFeature) {
            feature = withFeature || SoundRig.create()
            verify(feature, "the feature initialises against the emulated keyboard")
            panel = createTemporaryObject(panelComponent, scene, { feature: feature })
            verify(panel)
        }

        function cleanup() {
            if (panel)
                panel.destroy()
            panel = null
            feature = null
            wait(0)
            SoundRig.reset()
        }

        function test_buttonsFollowTheOfferedSounds() {
            const fake = createTemporaryObject(fakeFeature, scene, { availableSounds: [8, 1, 3] })
            open(fake)
            const titles = []
            for (let sound = SoundParameters.SilkTone; sound <= SoundParameters.CheekyPop; ++sound) {
                const button = findChild(panel, "sound_" + sound)
                if (button)
                    titles.push(button.text)
            }
            // The fixed order, not the catalogue's.
            compare(titles, ["Silk Tone", "Iron Clack", "Cheeky Pop"])
            compare(findChild(panel, "sound_" + SoundParameters.Custom1).text, "Custom 1")
            compare(findChild(panel, "sound_" + SoundParameters.Custom2).width, 175)
            compare(findChild(panel, "upload_" + SoundParameters.Custom2).text, "Upload")
        }

        function test_switchAndSoundsReachTheKeyboard() {
            open()
            compare(feature.availableSounds.length, 10)
            const ironClack = findChild(panel, "sound_" + SoundParameters.IronClack)
            verify(ironClack)
            verify(!ironClack.enabled, "the list waits for the switch")
            const hint = findChild(panel, "soundOffHint")
            verify(hint.visible && hint.enabled, "the greyed page says what turns it on")

            mouseClick(findChild(panel, "soundSwitch"))
            verify(feature.soundsEnabled)
            verify(ironClack.enabled)
            verify(!hint.visible)
            mouseClick(ironClack)
            compare(feature.selectedSound, SoundParameters.IronClack)
            tryVerify(() => SoundRig.keySound() === "0300")
            verify(ironClack.checked)
            verify(findChild(ironClack, "dot").visible)

            // The slots share the group: choosing one unchecks the built-in sound.
            const custom = findChild(panel, "sound_" + SoundParameters.Custom1)
            mouseClick(custom)
            verify(custom.checked)
            verify(!ironClack.checked)
            compare(feature.selectedSound, SoundParameters.Custom1)
            tryVerify(() => SoundRig.keySound() === "0900")

            // A change from elsewhere (the keyboard's own keys) moves the check.
            feature.soundsEnabled = false
            tryCompare(findChild(panel, "soundSwitch"), "checked", false)
            tryVerify(() => SoundRig.keySound() === "0000")
        }

        function test_fileForACustomSlotReachesTheKeyboard() {
            open()
            feature.soundsEnabled = true
            const file = SoundRig.wavFile(700)
            verify(file.toString() !== "")
            verify(panel.uploadFile(SoundParameters.Custom2, file))
            tryCompare(feature, "selectedSound", SoundParameters.Custom2, 20000)
            tryCompare(feature, "soundUploadInProgress", false, 5000)
            verify(findChild(panel, "sound_" + SoundParameters.Custom2).checked)
            compare(SoundRig.customSoundTable().substring(0, 8), "77613130")
            tryVerify(() => SoundRig.keySound() === "0a00")
        }

        // The longest sound the panel names is the keyboard's: a file of that
        // length is taken, one a hundredth of a second longer is refused with
        // the same figure.
        function test_statedDurationIsTheKeyboardsLimit() {
            open()
            const stated = /(\d+\.\d+) seconds/.exec(findChild(panel, "durationNote").text)
            verify(stated, "the note names the limit")
            const popup = findChild(panel, "durationPopup")
            verify(popup.bodyText.indexOf(stated[0]) >= 0, popup.bodyText)
            feature.soundsEnabled = true
            const seconds = Number(stated[1])
            verify(panel.uploadFile(SoundParameters.Custom1, SoundRig.wavFile(Math.floor(seconds * 44100))))
            tryCompare(feature, "selectedSound", SoundParameters.Custom1, 20000)
            tryCompare(feature, "soundUploadInProgress", false, 5000)
            verify(!popup.opened)
            verify(panel.uploadFile(SoundParameters.Custom2, SoundRig.wavFile(Math.ceil((seconds + 0.01) * 44100))))
            tryCompare(popup, "opened", true, 20000)
            compare(feature.selectedSound, SoundParameters.Custom1)
            popup.close()
            tryCompare(popup, "visible", false)
        }

        function test_errorsOpenTheirPopups_data() {
            return [
                { tag: "duration", signalName: "fileSizeLimitError", popup: "durationPopup",
                  header: "Duration Limit Exceeded" },
                { tag: "format", signalName: "unsupportedFormatError", popup: "formatPopup",
                  header: "Unsupported File Format" }
            ]
        }
        function test_errorsOpenTheirPopups(data) {
            open(createTemporaryObject(fakeFeature, scene))
            const popup = findChild(panel, data.popup)
            verify(!popup.opened)
            feature[data.signalName]()
            tryCompare(popup, "opened", true)
            compare(popup.headerText, data.header)
            popup.close()
            tryCompare(popup, "visible", false)
        }
    }
}
