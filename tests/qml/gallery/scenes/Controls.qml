import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// Every shared control in its usual states.
Rectangle {
    color: ZelColor.background

    component Caption: Text {
        font: ZelFont.tinyBold
        color: ZelColor.itemGrey
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // A piece of sidebar with its tabs.
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 158
            color: ZelColor.sideMenu1

            Column {
                anchors.centerIn: parent
                spacing: 30
                ZelTabButton { text: "Lighting"; iconName: "lighting"; selected: true }
                ZelTabButton { text: "User Keys"; iconName: "keys"; selected: false }
                ZelTabButton { text: "SOCD"; iconName: "socd"; selected: false }
                ZelTabButton { text: "Haptics"; iconName: "haptics"; selected: false }
                ZelTabButton { text: "Performance"; iconName: "pointer"; selected: false }
                ZelTabButton { text: "Performance"; iconName: "performance"; selected: false }
                ZelTabButton { text: "Screen"; iconName: "screen"; selected: false }
                ZelTabButton { text: "Mod Tap"; iconName: "modtap"; selected: false }
                ZelTabButton { text: "Sound"; iconName: "sound"; selected: false; enabled: false }
            }
        }

        // A control panel's column.
        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 321
            color: ZelColor.sideMenu2

            Row {
                id: tabs
                width: parent.width
                ZelPanelTabButton { width: parent.width / 3; text: "Effects"; selected: true }
                ZelPanelTabButton { width: parent.width / 3; text: "Custom"; selected: false }
                ZelPanelTabButton { width: parent.width / 3; text: "Music"; selected: false }
            }

            Column {
                anchors.top: tabs.bottom
                anchors.margins: 30
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 14

                ZelRadioOption { width: parent.width; title: "Standard"; description: "Keys act as they are assigned."; checked: true }
                ZelRadioOption { width: parent.width; title: "Mod Tap"; description: "A tap types the key, holding it acts as a modifier." }
                Row {
                    spacing: 16
                    ZelSwitch { checked: true; text: "On" }
                    ZelSwitch { checked: false; text: "Off" }
                    ZelSwitch { checked: true; enabled: false }
                }
                Row {
                    spacing: 16
                    ZelCheckBox { text: "Checked"; checked: true }
                    ZelCheckBox { text: "Plain" }
                    ZelCheckBox { text: "Disabled"; enabled: false }
                }
                Row {
                    spacing: 16
                    ZelRadioButton { text: "Radio"; checked: true }
                    ZelRadioButton { text: "Other" }
                    ZelRadioButton { text: "Off"; enabled: false }
                }
                ZelSlider { width: parent.width; minValue: 0; maxValue: 100; value: 40; leftText: "Slow"; rightText: "Fast" }
                ZelSlider { width: parent.width; minValue: 0; maxValue: 100; value: 40; inverted: true }
                Row {
                    spacing: 16
                    ZelCheckableSpinBox { title: "Sleep"; from: 1; to: 60; value: 5; checked: true; unitText: "min" }
                    ZelCheckableSpinBox { title: "Hibernate"; from: 1; to: 120; value: 30; unitText: "min" }
                }
                ZelComboBox { width: parent.width; model: ["English", "German", "Korean"] }
                ZelColorPickerButton { currentColor: "#2E7DFF" }
                ZelColorPickerButton { isRandom: true }
            }
        }

        // Everything else.
        Item {
            Layout.fillHeight: true
            Layout.fillWidth: true

            GridLayout {
                anchors.fill: parent
                anchors.margins: 30
                columns: 2
                columnSpacing: 30
                rowSpacing: 16

                Caption { text: "ZelButton" }
                Row {
                    spacing: 10
                    ZelButton { text: "Apply" }
                    ZelButton { text: "Highlighted"; highlighted: true }
                    ZelButton { text: "Rounded"; rounded: true }
                    ZelButton { text: "Disabled"; enabled: false }
                    ZelButton {
                        text: "With dot"
                        ZelDotTag { visible: true }
                    }
                }

                Caption { text: "Outline, plus" }
                Row {
                    spacing: 10
                    ZelOutlineButton { text: "Keys"; source: "qrc:/tab_icons/keys.svg" }
                    ZelOutlineButton { text: "Selected"; highlighted: true; rounded: true }
                    ZelPlusButton {}
                    ZelPlusButton { highlighted: true }
                    ZelPlusButton { enabled: false }
                }

                Caption { text: "Icon buttons" }
                Row {
                    spacing: 12
                    IconButton { buttonType: IconButton.Type.Feedback }
                    IconButton { buttonType: IconButton.Type.Settings }
                    IconButton { buttonType: IconButton.Type.Copy }
                    IconButton { buttonType: IconButton.Type.Minimize }
                    IconButton { buttonType: IconButton.Type.Close }
                    IconButton { buttonType: IconButton.Type.Close; backgroundHighlighted: true }
                    ZelIconButton { source: "qrc:/export.svg"; scale: 1.5 }
                    ZelAttentionTag { tooltipText: "Attention" }
                }

                Caption { text: "Layers, colours" }
                Row {
                    spacing: 10
                    ZelLayerButton { width: 170; text: "Win mode"; iconSource: "qrc:/settings.svg"; checked: true }
                    ZelLayerButton { width: 170; text: "Mac mode"; iconSource: "qrc:/copy.svg" }
                    Repeater {
                        model: ["#ff0000", "#ffaa00", "#00ff55", "#0054ff", "#ffffff"]
                        ZelColorButton { buttonColor: modelData }
                    }
                    ZelColorButton { buttonColor: "#5400ff"; text: "+" }
                }

                Caption { text: "Hardware profiles" }
                Row {
                    spacing: 8
                    Repeater {
                        model: 3
                        ZelHwProfileButton {
                            width: 30; height: 30
                            text: index + 1
                            checkable: true
                            highlighted: index === 1
                        }
                    }
                    ZelHwProfileButton { width: 30; height: 30; text: "4"; enabled: false }
                }

                Caption { text: "Text input" }
                Row {
                    spacing: 10
                    ZelTextField { width: 150; text: "Profile 1" }
                    ZelTextField { width: 150; placeholderText: "Name" }
                    ZelTextField { width: 100; text: "Disabled"; enabled: false }
                    ZelSpinBox { from: 0; to: 1000; value: 250; unitText: "ms" }
                    ZelSpinBox { from: 0; to: 10; value: 3 }
                }

                Caption { text: "Text area" }
                ZelTextArea { Layout.preferredWidth: 400; Layout.preferredHeight: 70 }

                Caption { text: "Slider box" }
                Item {
                    Layout.preferredWidth: 340
                    Layout.preferredHeight: 90
                    ZelSliderBox { title: "Brightness"; boxSwitch.checked: true; slider.value: 70 }
                }

                Caption { text: "Warnings" }
                Column {
                    spacing: 10
                    ZelWarningTooltip { text: "Connect the dongle first."; visibleCondition: true }
                    ZelWarningTooltip { text: "Greyed warning"; visibleCondition: true; isGrayed: true }
                    ZelWarningBanner {
                        width: 340
                        title: "Ban/Kick warning"
                        description: "Some games do not allow SOCD. Turn it off there to avoid being kicked or banned."
                    }
                }

                Caption { text: "Labels, info" }
                Row {
                    spacing: 16
                    ZelLabel { text: "A label" }
                    ZelLabel { text: "Disabled label"; enabled: false }
                    ZelClickableLabel { text: "www.example.com"; color: ZelColor.mainSelected }
                    ZelInfoBox { text: "Click a key to assign it" }
                }

                Caption { text: "Progress" }
                Row {
                    spacing: 20
                    ZelBusyIndicator { running: true }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 14
                        ZelProgressBar { value: 40 }
                        ZelProgressBar { indeterminate: true }
                    }
                }
                Item { Layout.fillHeight: true; Layout.columnSpan: 2 }
            }
        }
    }
}
