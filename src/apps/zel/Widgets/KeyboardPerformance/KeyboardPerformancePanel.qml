import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import Controls 1.0
import Global 1.0
import CppTypes 1.0

// The Performance screen of a keyboard: its polling rates through the dongle
// and on the wire, and the system-shortcut lock with the shortcuts it covers.
// The model's configuration decides which sections show.
Item {
    id: root

    required property QtObject feature

    // Plain arrays: a list of the feature is no model a Repeater takes.
    readonly property var ratesDongle: feature ? Array.from(feature.pollingRatesDongle) : []
    readonly property var ratesWired: feature ? Array.from(feature.pollingRatesWired) : []
    readonly property var locks: feature ? Array.from(feature.availableLocks) : []

    // A lock's title; the element itself (a Lock value) also goes back to the feature.
    function lockTitle(lock) {
        switch (Number(lock)) {
        case KeyboardPerformanceParameters.Win: return qsTr("Win")
        case KeyboardPerformanceParameters.AltTab: return qsTr("Alt + Tab")
        case KeyboardPerformanceParameters.AltF4: return qsTr("Alt + F4")
        case KeyboardPerformanceParameters.FnAltF4: return qsTr("Fn + Alt + F4")
        case KeyboardPerformanceParameters.CtrlEsc: return qsTr("Ctrl + Esc")
        case KeyboardPerformanceParameters.CtrlAltDel: return qsTr("Ctrl + Alt + Del")
        case KeyboardPerformanceParameters.Menu: return qsTr("Menu")
        case KeyboardPerformanceParameters.AltEsc: return qsTr("Alt + Esc")
        }
        return ""
    }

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

    // One button per rate, four to a row across the panel; the highlighted
    // one is the feature's index property.
    component RateGrid: Grid {
        id: grid

        property var rates: []
        property string indexProperty

        columns: 4
        spacing: 10

        Repeater {
            model: grid.rates

            ZelButton {
                required property int index
                required property var modelData

                objectName: grid.objectName + index
                implicitWidth: Math.min(58, Math.floor((column.width - (grid.columns - 1) * grid.spacing) / grid.columns))
                implicitHeight: 24
                leftPadding: 2
                rightPadding: 2
                text: modelData + qsTr("Hz")
                font: ZelFont.smallRegular
                highlighted: root.feature[grid.indexProperty] === index
                onClicked: root.feature[grid.indexProperty] = index
            }
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 20

        ZelLabel {
            text: qsTr("Performance")
            font: ZelFont.largeBold
            color: ZelColor.mainBlack
        }

        Column {
            objectName: "dongleRateSection"
            width: parent.width
            spacing: 10
            visible: root.ratesDongle.length > 0

            Heading {
                text: qsTr("USB Polling Rate (Dongle)")
            }
            RateGrid {
                objectName: "dongleRate"
                rates: root.ratesDongle
                indexProperty: "pollingRateDongleIndex"
            }
            Separator {}
        }

        Column {
            objectName: "wiredRateSection"
            width: parent.width
            spacing: 10
            visible: root.ratesWired.length > 0

            Heading {
                text: qsTr("USB Polling Rate (Wired)")
            }
            RateGrid {
                objectName: "wiredRate"
                rates: root.ratesWired
                indexProperty: "pollingRateWiredIndex"
            }
        }

        Column {
            objectName: "lockSection"
            width: parent.width
            spacing: 10
            visible: root.locks.length > 0

            Separator {}
            // The switch at the right; a heading longer than the room left
            // wraps rather than run under it.
            RowLayout {
                width: parent.width
                spacing: 12

                Heading {
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: qsTr("System shortcut key lock")
                }
                ZelSwitch {
                    id: lockSwitch
                    objectName: "lockSwitch"
                    checked: root.feature ? root.feature.locksEnabled : false
                    onToggled: root.feature.locksEnabled = checked
                }
            }
            ZelLabel {
                text: qsTr("After enabling, the selected system") + "\n"
                      + qsTr("shortcut keys will be disabled to avoid") + "\n"
                      + qsTr("accidental out during games or") + "\n"
                      + qsTr("operations.")
                color: ZelColor.secondaryGrey
            }
            Grid {
                columns: 2
                columnSpacing: 20
                rowSpacing: 10

                Repeater {
                    model: root.locks

                    ZelCheckBox {
                        id: lockBox

                        required property var modelData

                        // Read again whenever the selection changes.
                        function refresh() {
                            checked = root.feature.isLocked(modelData)
                        }

                        objectName: "lock_" + modelData
                        text: root.lockTitle(modelData)
                        enabled: lockSwitch.checked && root.feature.isLockEnabled(modelData)
                        onClicked: root.feature.setLocked(modelData, checked)
                        Component.onCompleted: refresh()

                        Connections {
                            target: root.feature
                            function onSelectedLocksChanged() { lockBox.refresh() }
                        }
                    }
                }
            }
        }
    }

    ZelBusyIndicator {
        objectName: "busyIndicator"
        width: 65
        height: 65
        parent: root.Window.window ? root.Window.window.contentItem : root
        anchors.centerIn: parent
        running: root.feature !== null && root.feature.initInProgress
        visible: running
    }
}
