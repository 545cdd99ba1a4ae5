import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 2.15
import Qt.labs.platform 1.1 as Platform
import Global 1.0
import Controls 1.0
import CppTypes 1.0
import Settings 1.0
import UtilsQt 1.0

// The Sound screen of a key-sound keyboard: the switch, the built-in sounds the
// model offers, and the two custom slots with their upload from an audio file.
Item {
    id: root

    required property QtObject feature

    readonly property var builtInSounds: [
        { sound: SoundParameters.SilkTone, title: qsTr("Silk Tone"), icon: "qrc:/sound/silk_tone.svg" },
        { sound: SoundParameters.StepEcho, title: qsTr("Step Echo"), icon: "qrc:/sound/step_echo.svg" },
        { sound: SoundParameters.IronClack, title: qsTr("Iron Clack"), icon: "qrc:/sound/iron_clack.svg" },
        { sound: SoundParameters.LyreClick, title: qsTr("Lyre Click"), icon: "qrc:/sound/lyre_click.svg" },
        { sound: SoundParameters.HornCall, title: qsTr("Horn Call"), icon: "qrc:/sound/horn_call.svg" },
        { sound: SoundParameters.PondCroak, title: qsTr("Pond Croak"), icon: "qrc:/sound/pond_croak.svg" },
        { sound: SoundParameters.ToySqueak, title: qsTr("Toy Squeak"), icon: "qrc:/sound/toy_squeak.svg" },
        { sound: SoundParameters.CheekyPop, title: qsTr("Cheeky Pop"), icon: "qrc:/sound/cheeky_pop.svg" }
    ]
    readonly property var customSlots: [
        { sound: SoundParameters.Custom1, title: qsTr("Custom 1") },
        { sound: SoundParameters.Custom2, title: qsTr("Custom 2") }
    ]
    // The built-in sounds the model offers, in the fixed order above.
    readonly property var offeredSounds: {
        const offered = feature ? Array.from(feature.availableSounds, sound => Number(sound)) : []
        return builtInSounds.filter(entry => offered.indexOf(entry.sound) >= 0)
    }
    readonly property int selectedSound: feature ? feature.selectedSound : SoundParameters.NoAudio
    // The slot whose file is being chosen.
    property int uploadSlot: SoundParameters.NoAudio

    // Hands a chosen file to the feature, as the file dialog does on accept.
    function uploadFile(slot, file) {
        return feature.addCustomSound(slot, file.toString())
    }

    function chooseFile(slot) {
        uploadSlot = slot
        fileDialogs.active = true
        fileDialogs.item.folder = PathsSettings.openingFolder(PathsSettings.Sounds)
        fileDialogs.item.open()
    }

    // The dialog closed: in the folder of the file accepted there, which the
    // next dialog opens in; "" for a dialog cancelled, which remembers nothing.
    function closeFileDialog(folder) {
        if (folder.toString() !== "")
            PathsSettings.setFolder(PathsSettings.Sounds, folder)
        fileDialogs.active = false
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.y + column.implicitHeight

    ButtonGroup {
        id: soundGroup
        exclusive: true
    }

    // Where a language's texts take more room than the panel has, the page
    // scrolls rather than run out of the window.
    Flickable {
        id: scroller
        objectName: "soundScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        interactive: contentHeight > height
        clip: interactive
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Item {
            id: content
            width: scroller.width
            height: column.y + column.implicitHeight

            Item {
                id: header
                width: parent.width
                height: soundSwitch.implicitHeight

                ZelLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Sound")
                    font: ZelFont.largeBold
                    color: ZelColor.mainBlack
                }
                ZelSwitch {
                    id: soundSwitch
                    objectName: "soundSwitch"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
                Multibinding {
                    MultibindingItem { object: root.feature; property: "soundsEnabled" }
                    MultibindingItem { object: soundSwitch; property: "checked" }
                }
            }

            // The page is greyed while the switch is off; this says what turns it on.
            ZelLabel {
                id: offHint
                objectName: "soundOffHint"
                anchors.top: header.bottom
                anchors.topMargin: 10
                width: parent.width
                visible: !soundSwitch.checked
                text: qsTr("Key sounds are off. Turn on the switch above to choose or upload a sound.")
                wrapMode: Text.WordWrap
                font: ZelFont.mediumRegular
                color: ZelColor.secondaryGrey
            }

            Column {
                id: column
                anchors.top: offHint.visible ? offHint.bottom : header.bottom
                anchors.topMargin: 20
                width: parent.width
                spacing: 10
                enabled: soundSwitch.checked

                ZelLabel {
                    text: qsTr("Select predefined sound")
                    font: ZelFont.mediumRegular
                }

                Repeater {
                    model: root.offeredSounds

                    ZelSoundEffectButton {
                        required property var modelData

                        objectName: "sound_" + modelData.sound
                        width: 257
                        height: 48
                        text: modelData.title
                        iconSource: modelData.icon
                        checked: root.selectedSound === modelData.sound
                        ButtonGroup.group: soundGroup
                        onClicked: root.feature.selectedSound = modelData.sound
                    }
                }

                Item {
                    width: parent.width
                    height: 11

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 1
                        color: ZelColor.defaultGrey
                    }
                }

                ZelLabel {
                    text: qsTr("Upload your personal sound")
                    font: ZelFont.mediumRegular
                }
                // The keyboard's sound slot holds 40,930 bytes of 44.1 kHz mono
                // 16-bit sound: 0.464 s.
                ZelLabel {
                    objectName: "durationNote"
                    width: parent.width
                    text: qsTr("The audio file duration cannot exceed 0.46 seconds.")
                    wrapMode: Text.WordWrap
                    color: ZelColor.itemGrey
                }

                Repeater {
                    model: root.customSlots

                    // As wide as a built-in sound's row: the upload button
                    // as wide as its label needs, the slot the rest.
                    Row {
                        required property var modelData

                        spacing: 6

                        ZelSoundEffectButton {
                            objectName: "sound_" + modelData.sound
                            width: 257 - parent.spacing - upload.width
                            height: 48
                            text: modelData.title
                            iconSource: "qrc:/sound/custom.svg"
                            checked: root.selectedSound === modelData.sound
                            ButtonGroup.group: soundGroup
                            onClicked: root.feature.selectedSound = modelData.sound
                        }
                        ZelButton {
                            id: upload
                            objectName: "upload_" + modelData.sound
                            width: Math.max(76, implicitContentWidth + leftPadding + rightPadding)
                            height: 48
                            leftPadding: 6
                            rightPadding: 6
                            text: qsTr("Upload")
                            onClicked: root.chooseFile(modelData.sound)
                        }
                    }
                }
            }
        }
    }

    Connections {
        target: root.feature
        function onFileSizeLimitError() { durationPopup.open() }
        function onUnsupportedFormatError() { formatPopup.open() }
    }

    ZelPopup {
        id: durationPopup
        objectName: "durationPopup"
        parent: Overlay.overlay
        headerText: qsTr("Duration Limit Exceeded")
        bodyText: qsTr("The audio file you uploaded exceeds the maximum allowed duration of 0.46 seconds.")
    }
    ZelPopup {
        id: formatPopup
        objectName: "formatPopup"
        parent: Overlay.overlay
        headerText: qsTr("Unsupported File Format")
        bodyText: qsTr("The file you uploaded isn't supported. Please make sure your file is in .wav format and try again.")
    }

    // The platform's file dialog exists only while it is used.
    Loader {
        id: fileDialogs

        active: false
        sourceComponent: Platform.FileDialog {
            title: qsTr("Please choose a file")
            fileMode: Platform.FileDialog.OpenFile
            // What the platform's decoder reads here, and the WAV files alone.
            nameFilters: [qsTr("Audio files") + " (*.wav *.mp3 *.ogg *.oga *.opus *.flac)",
                          qsTr("WAV file") + " (*.wav)"]
            onAccepted: {
                const folderNow = folder
                root.uploadFile(root.uploadSlot, file)
                root.closeFileDialog(folderNow)
            }
            onRejected: root.closeFileDialog("")
        }
    }
}
