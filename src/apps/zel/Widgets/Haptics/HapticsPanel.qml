import QtQuick 2.15
import QtQml 2.15
import QtQuick.Layouts 1.15
import QtQuick.Templates 2.15 as T
import CppTypes 1.0
import Controls 1.0
import Global 1.0
import UtilsQt 1.0

// The Haptics screen: the selected preset's name, tick shape, tick parameters
// and free-wheeling, edited in place through HapticsModel. The tick values and
// shape are also the panel's own properties, which the device panel's picture
// shows while a slider moves.
Item {
    id: root

    required property QtObject feature

    property int tickDistance: 1
    property int tickForce: 1
    property int tickLength: 1
    property int speedCompensation: 1
    property int tickMode: HapticsProperties.Round
    property string presetName

    // The root-context model by default; absent in a bare engine.
    property var hapticsModel: typeof HapticsModel !== "undefined" ? HapticsModel : null
    readonly property var limits: feature ? feature.properties : null
    readonly property alias preset: preset

    implicitWidth: 261
    implicitHeight: column.implicitHeight

    // The selected preset's row; names inside resolve to its keys first.
    ListModelItemProxy {
        id: preset
        model: root.hapticsModel
        index: root.feature ? root.feature.selectedPreset : -1
        keepIndexTrack: false
        onIndexChanged: resetDialog.close()
    }

    component Heading: ZelLabel {
        font: ZelFont.mediumRegular
        color: ZelColor.mainBlack
    }

    component Separator: Rectangle {
        width: column.width
        height: 1
        color: ZelColor.defaultGrey
    }

    // A tick parameter: its slider and the preset's role kept equal, written
    // 10 ms after the last change and only while the user lets go of it.
    component ParameterBinding: Multibinding {
        id: binding
        required property HapticsSlider slider
        required property string role
        required property string panelProperty

        MultibindingItem {
            object: preset
            property: binding.role
            enableW: binding.slider.readyWrite
            writeDelay: 10
        }
        MultibindingItem { object: binding.slider; property: "value" }
        MultibindingItem { object: root; property: binding.panelProperty }
    }

    Column {
        id: column
        width: parent.width
        spacing: 10

        Heading { text: qsTr("Preset name") }
        ZelTextField {
            id: nameField
            objectName: "presetName"
            width: parent.width
            maximumLength: 12
            onTextEdited: {
                if (text.trim() !== "" && text !== root.presetName)
                    root.presetName = text
            }
            onActiveFocusChanged: {
                if (activeFocus)
                    return
                const trimmed = text.trim()
                if (trimmed !== "" && trimmed !== root.presetName)
                    root.presetName = trimmed
            }
            Keys.onReturnPressed: nextItemInFocusChain().forceActiveFocus()
            Keys.onEnterPressed: nextItemInFocusChain().forceActiveFocus()
            Keys.onEscapePressed: focus = false
            onEditingFinished: focus = false

            // The stored name again once editing ends: an empty text is undone.
            Binding on text {
                value: root.presetName
                when: !nameField.activeFocus
                restoreMode: Binding.RestoreNone
            }
        }
        Multibinding {
            MultibindingItem { object: preset; property: "name" }
            MultibindingItem { object: root; property: "presetName" }
        }
        ZelLabel {
            objectName: "emptyNameWarning"
            visible: nameField.text.trim() === ""
            text: qsTr("The preset name cannot be empty!")
            font: ZelFont.smallRegular
            color: ZelColor.mainSelected
        }

        Separator {}
        Heading { text: qsTr("Tick shape") }
        Row {
            spacing: 11

            TickShapeButton {
                objectName: "roundShape"
                text: qsTr("Round")
                iconSource: "qrc:/round_shape.svg"
                selected: root.tickMode === HapticsProperties.Round
                onClicked: root.tickMode = HapticsProperties.Round
            }
            TickShapeButton {
                objectName: "sharpShape"
                text: qsTr("Sharp")
                iconSource: "qrc:/sharp_shape.svg"
                selected: root.tickMode === HapticsProperties.Sharp
                onClicked: root.tickMode = HapticsProperties.Sharp
            }
        }
        Multibinding {
            MultibindingItem { object: preset; property: "tickMode" }
            MultibindingItem { object: root; property: "tickMode" }
        }

        Separator {}
        Heading { text: qsTr("Tick parameters") }
        HapticsSlider {
            id: distanceSlider
            objectName: "tickDistance"
            text: qsTr("Tick Distance")
            minValue: root.limits ? root.limits.tickDistanceMin : 0
            maxValue: root.limits ? root.limits.tickDistanceMax : 0
        }
        HapticsSlider {
            id: forceSlider
            objectName: "tickForce"
            text: qsTr("Tick Force")
            minValue: root.limits ? root.limits.tickForceMin : 0
            maxValue: root.limits ? root.limits.tickForceMax : 0
        }
        HapticsSlider {
            id: lengthSlider
            objectName: "tickLength"
            text: qsTr("Tick Length")
            minValue: root.limits ? root.limits.tickLengthMin : 0
            maxValue: root.limits ? root.limits.tickLengthMax : 0
        }
        HapticsSlider {
            id: compensationSlider
            objectName: "speedCompensation"
            text: qsTr("Speed Compensation")
            minValue: root.limits ? root.limits.speedCompensationMin : 0
            maxValue: root.limits ? root.limits.speedCompensationMax : 0
        }
        ParameterBinding { slider: distanceSlider; role: "tickDistance"; panelProperty: "tickDistance" }
        ParameterBinding { slider: forceSlider; role: "tickForce"; panelProperty: "tickForce" }
        ParameterBinding { slider: lengthSlider; role: "tickLength"; panelProperty: "tickLength" }
        ParameterBinding { slider: compensationSlider; role: "speedCompensation"; panelProperty: "speedCompensation" }

        Separator {}
        Item {
            width: parent.width
            height: freeWheelingSwitch.implicitHeight

            Heading {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Freewheeling")
            }
            ZelSwitch {
                id: freeWheelingSwitch
                objectName: "freeWheeling"
                anchors.right: parent.right
            }
        }
        Multibinding {
            MultibindingItem { object: preset; property: "freeWheelingEnabled" }
            MultibindingItem { object: freeWheelingSwitch; property: "checked" }
        }
        HapticsSlider {
            id: thresholdSlider
            objectName: "freeWheelingThreshold"
            text: qsTr("Freewheeling Threshold")
            enabled: freeWheelingSwitch.checked
            minValue: root.limits ? root.limits.freeWheelingThresholdMin : 0
            maxValue: root.limits ? root.limits.freeWheelingThresholdMax : 0
        }
        Multibinding {
            MultibindingItem {
                object: preset
                property: "freeWheelingThreshold"
                enableW: thresholdSlider.readyWrite
                writeDelay: 10
            }
            MultibindingItem { object: thresholdSlider; property: "value" }
        }

        Separator {}
        // Half the page each where the labels fit; a longer label takes room
        // from the other button rather than shrink to tiny type.
        RowLayout {
            width: parent.width
            spacing: 11

            ZelButton {
                objectName: "helpButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 125
                Layout.minimumWidth: implicitContentWidth + leftPadding + rightPadding
                text: qsTr("Help")
                onClicked: helpDialog.open()
            }
            ZelButton {
                objectName: "resetButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 125
                Layout.minimumWidth: implicitContentWidth + leftPadding + rightPadding
                text: qsTr("Reset preset")
                onClicked: resetDialog.open()
            }
        }
    }

    HapticsHelpDialog {
        id: helpDialog
        objectName: "hapticsHelp"
    }

    ZelDialogBase {
        id: resetDialog
        objectName: "resetConfirmation"
        parent: T.Overlay.overlay
        width: 420

        contentItem: Column {
            spacing: 16

            ZelLabel {
                text: qsTr("Reset preset")
                font: ZelFont.largeBold
            }
            ZelLabel {
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("Selected preset settings will be reset to defaults")
            }
            Row {
                anchors.right: parent.right
                spacing: 11

                ZelOutlineButton {
                    objectName: "resetCancel"
                    width: 110
                    text: qsTr("Cancel")
                    onClicked: resetDialog.reject()
                }
                ZelButton {
                    objectName: "resetAccept"
                    width: 110
                    highlighted: true
                    text: qsTr("Reset")
                    onClicked: resetDialog.accept()
                }
            }
        }

        onAccepted: {
            if (root.hapticsModel)
                root.hapticsModel.resetPreset(preset.index)
        }
    }
}
