import QtQuick 2.15
import QtQuick.Layouts 1.15
import Controls 1.0
import Global 1.0
import UtilsQt 1.0

// The Performance screen of a mouse: its DPI slots and, where the model has
// them, polling rates, debounce period and horizontal scrolling. The model's
// configuration decides which sections show.
Item {
    id: root

    required property QtObject feature

    readonly property var dpis: feature ? feature.dpis : []
    // A plain array: a list of the feature is no model a Repeater takes.
    readonly property var pollingRates: feature ? Array.from(feature.pollingRates) : []
    readonly property bool hasDebounce: feature !== null && feature.debounceTimeMax !== 0
    readonly property bool hasHorizontalScroll: feature !== null && feature.canEnableHorizontalScroll

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    component Separator: Rectangle {
        width: column.width
        height: 1
        color: ZelColor.defaultGrey
    }

    component Heading: ZelLabel {
        font: ZelFont.mediumRegular
        color: ZelColor.mainBlack
    }

    Column {
        id: column
        width: parent.width
        spacing: 10

        ZelLabel {
            text: qsTr("Performance")
            font: ZelFont.largeBold
            color: ZelColor.mainBlack
        }
        Heading {
            text: qsTr("Mouse DPI")
        }
        ZelLabel {
            text: qsTr("DPI value varies between %1 and %2").arg(root.feature ? root.feature.dpiMin : 0)
                                                            .arg(root.feature ? root.feature.dpiMax : 0)
            color: ZelColor.secondaryGrey
        }

        Column {
            spacing: 10

            Repeater {
                model: root.feature ? root.feature.dpiSlotCount : 0

                DpiSettingsButton {
                    required property int index

                    objectName: "dpiSlot" + index
                    text: qsTr("P%1").arg(index + 1)
                    minValue: root.feature.dpiMin
                    maxValue: root.feature.dpiMax
                    step: root.feature.dpiStep
                    selected: root.feature.selectedDpi === index
                    value: index < root.dpis.length ? root.dpis[index] : root.feature.dpiMin

                    onClicked: root.feature.selectedDpi = index
                    onValueEdited: {
                        if (root.dpis.length === 0)
                            return
                        const list = Array.from(root.dpis)
                        list[index] = value
                        root.feature.dpis = list
                    }
                }
            }
        }

        Column {
            objectName: "pollingRateSection"
            width: parent.width
            spacing: 10
            visible: root.pollingRates.length > 0
            topPadding: 15

            Separator {}
            Heading {
                text: qsTr("USB Polling Rate")
            }
            Grid {
                columns: 4
                spacing: 8

                Repeater {
                    model: root.pollingRates

                    ZelButton {
                        required property int index
                        required property var modelData

                        objectName: "pollingRate" + index
                        implicitWidth: 58
                        implicitHeight: 24
                        leftPadding: 2
                        rightPadding: 2
                        text: modelData + qsTr("Hz")
                        font: ZelFont.smallRegular
                        highlighted: root.feature.pollingRateIndex === index
                        onClicked: root.feature.pollingRateIndex = index
                    }
                }
            }
        }

        Column {
            objectName: "debounceSection"
            width: parent.width
            spacing: 10
            visible: root.hasDebounce
            topPadding: 15

            Separator {}
            Heading {
                text: qsTr("Debounce period")
            }
            ZelSpinBox {
                id: debounceBox
                objectName: "debounceBox"
                unitText: qsTr("msec")
                stepSize: 1
                from: 1
                to: root.hasDebounce ? root.feature.debounceTimeMax : 1
            }
            // The feature first: it gives the box its value. While an arrow is
            // held the box counts on its own; the last value is written on release.
            Multibinding {
                MultibindingItem {
                    object: root.hasDebounce ? root.feature : null
                    property: "debounceTime"
                    enableW: !debounceBox.up.pressed && !debounceBox.down.pressed
                }
                MultibindingItem {
                    object: debounceBox
                    property: "value"
                }
            }
        }

        Column {
            objectName: "horizontalScrollSection"
            width: parent.width
            spacing: 10
            visible: root.hasHorizontalScroll
            topPadding: 15

            Separator {}
            // The switch right after its title, within the page: a longer
            // title wraps.
            RowLayout {
                width: parent.width
                spacing: 12

                Heading {
                    Layout.maximumWidth: parent.width - parent.spacing - scrollSwitch.implicitWidth
                    wrapMode: Text.WordWrap
                    text: qsTr("Horizontal Scrolling")
                }
                ZelSwitch {
                    id: scrollSwitch
                    objectName: "horizontalScrollSwitch"
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            ZelLabel {
                text: qsTr("When horizontal scrolling is on, hold the\nForward button to scroll horizontally.")
                color: ZelColor.secondaryGrey
            }
            Multibinding {
                MultibindingItem {
                    object: root.hasHorizontalScroll ? root.feature : null
                    property: "horizontalScrollEnabled"
                }
                MultibindingItem {
                    object: scrollSwitch
                    property: "checked"
                }
            }
        }
    }
}
