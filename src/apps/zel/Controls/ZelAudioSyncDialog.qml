import QtQuick 2.15
import QtQml 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import Global 1.0
import CppTypes 1.0

// The effect the keyboard shows while music plays. A click changes the
// feature's mode at once; there is nothing to apply.
ZelDialogBase {
    id: root

    // The device's IMusicReactive.
    required property QtObject feature

    width: 496
    height: 411

    readonly property var effects: [
        { mode: IMusicReactive.DancingNotes, title: qsTr("Dancing Notes"),
          picture: "qrc:/effects/audio/dancing_notes.png" },
        { mode: IMusicReactive.SurgingSoundWaves, title: qsTr("Surging Sound Waves"),
          picture: "qrc:/effects/audio/surging_sound_waves.png" },
        { mode: IMusicReactive.AngelWings, title: qsTr("Angel Wings"),
          picture: "qrc:/effects/audio/angel_wings.png" },
        { mode: IMusicReactive.BlossomingHeart, title: qsTr("Blossoming Heart"),
          picture: "qrc:/effects/audio/blossoming_heart.png" }
    ]

    contentItem: ColumnLayout {
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                text: qsTr("Audio Sync Settings")
                font: ZelFont.largeBold
                color: ZelColor.mainBlack
            }
            Item { Layout.fillWidth: true }
            IconButton {
                objectName: "closeIcon"
                buttonType: IconButton.Type.Close
                onClicked: root.reject()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: ZelColor.defaultGrey
        }
        Text {
            text: qsTr("Works only when the application is running.")
            font: ZelFont.mediumRegular
            color: ZelColor.mainBlack
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("When audio is detected on your PC, the keyboard switches to a dynamic lighting animation, then returns to your selected lighting effect once sound stops.")
            font: ZelFont.mediumRegular
            color: ZelColor.mainBlack
            wrapMode: Text.WordWrap
        }
        Text {
            text: qsTr("Select style:")
            font: ZelFont.mediumRegular
            color: ZelColor.mainBlack
        }
        GridLayout {
            columns: 2
            columnSpacing: 6
            rowSpacing: 6

            T.ButtonGroup { id: effectGroup }

            Repeater {
                model: root.effects

                ZelEffectButton {
                    objectName: "audioEffect_" + modelData.mode
                    backgroundSource: modelData.picture
                    backgroundWidth: 215
                    backgroundHeight: 64
                    text: modelData.title
                    checkable: true
                    T.ButtonGroup.group: effectGroup
                    // A Binding object, not a property binding: a click checks the
                    // button itself, which would end a property binding for good.
                    Binding on checked {
                        value: root.feature !== null && root.feature.mode === modelData.mode
                    }
                    onClicked: {
                        if (root.feature)
                            root.feature.mode = modelData.mode
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: ZelColor.defaultGrey
        }
        ZelButton {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.max(68, implicitContentWidth + leftPadding + rightPadding)
            text: qsTr("Close")
            onClicked: root.reject()
        }
    }
}
