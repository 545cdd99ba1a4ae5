import QtQuick 2.15
import Controls 1.0
import Global 1.0
import CppTypes 1.0

// The Mod Tap screen: how the keyboard's conflict keys behave, with the key
// combination that switches the mode on the keyboard itself.
Item {
    id: root

    required property QtObject feature

    readonly property string conflictKeysText: feature
        ? Array.from(feature.conflictKeys).map(key => keyText(key)).join(", ") : ""

    function keyText(key) {
        return qsTranslate("TranslationKeys", DeviceKeysTools.keyToText(key, DeviceKeys.Layout.Default))
    }

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    component Note: ZelLabel {
        width: column.width
        visible: root.feature !== null
        font: ZelFont.mediumRegular
        color: ZelColor.secondaryGrey
        wrapMode: Text.WordWrap
    }

    Column {
        id: column
        width: parent.width
        spacing: 20

        ZelLabel {
            text: qsTr("Mod Tap")
            font: ZelFont.largeBold
            color: ZelColor.mainBlack
        }

        Column {
            width: parent.width
            spacing: 6

            Note {
                text: ZelGlobals.flowText(qsTr("You can switch between the modes via") + "\n"
                      + qsTr("the keyboard using %1 + %2 combination").arg(root.keyText(DeviceKeys.Key_Fn))
                                                                   .arg(root.keyText(DeviceKeys.Key_M)))
            }
            Note {
                text: ZelGlobals.flowText(qsTr("Actions assigned to these keys will be") + "\n"
                                          + qsTr("affected by Mod Tap state."))
            }
        }

        Repeater {
            model: [
                { mode: ModTapMode.Standard, title: qsTr("Standard"),
                  description: qsTr("Keys work as normal %1.").arg(root.conflictKeysText) },
                { mode: ModTapMode.Arrows, title: qsTr("Arrows"),
                  description: qsTr("Keys work as arrow keys. Instead of %1 use %2 key.")
                                   .arg(root.keyText(DeviceKeys.Key_Fn)).arg(root.keyText(DeviceKeys.Key_Insert)) },
                { mode: ModTapMode.ModTap, title: qsTr("Mod Tap"),
                  description: qsTr("Short tap for arrows. Hold for %1.").arg(root.conflictKeysText) }
            ]

            ZelRadioOption {
                id: option

                required property var modelData

                // A click toggles the check itself; the feature's mode decides again.
                function bindChecked() {
                    checked = Qt.binding(() => root.feature !== null && root.feature.mode === option.modelData.mode)
                }

                objectName: "modTap_" + modelData.mode
                width: column.width
                enabled: root.feature !== null
                title: modelData.title
                description: modelData.description
                onClicked: {
                    root.feature.mode = modelData.mode
                    bindChecked()
                }
                Component.onCompleted: bindChecked()
            }
        }
    }
}
