import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// The device settings' power saving: the sleep and hibernation timers and,
// where the device lets the user choose them, the battery warning levels.
// Each value reaches its feature 500 ms after its last change, each switch at
// once (FeatureSpinBox).
ColumnLayout {
    id: root

    // The dialog, which finds the features.
    property QtObject dialog: null
    readonly property QtObject sleepMode: dialog ? dialog.sleepMode : null
    readonly property QtObject battery: dialog ? dialog.battery : null
    // Only told apart: the gaming-brand devices have no hibernation switch.
    readonly property bool gamingBrand: dialog !== null && dialog.braskDeviceMode !== null

    readonly property bool lowLevelAdjustable: battery !== null && battery.lowLevelMin !== battery.lowLevelMax
    readonly property bool criticalLevelAdjustable: battery !== null
                                                    && battery.criticalLevelMin !== battery.criticalLevelMax
    readonly property bool batteryAdjustable: lowLevelAdjustable && criticalLevelAdjustable

    spacing: 0
    visible: sleepMode !== null || batteryAdjustable

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: ZelColor.defaultGrey
    }
    ZelLabel {
        objectName: "powerSavingTitle"
        Layout.topMargin: 5
        text: qsTr("Power saving")
        font: ZelFont.largeRegular
    }

    // The boxes side by side while they fit, else on a further line: their
    // titles are as long as a language makes them.
    Flow {
        objectName: "powerSavingBoxes"
        Layout.fillWidth: true
        Layout.topMargin: 10
        spacing: 15

        FeatureSpinBox {
            id: sleepBox
            objectName: "sleepBox"
            visible: root.sleepMode !== null
            feature: root.sleepMode
            switchName: "sleepModeEnabled"
            valueName: "sleepDelay"
            title: qsTr("Sleep")
            tooltip: qsTr("Sleep mode activates after short period of inactivity,\nconserving power when the keyboard is not in use")
            from: root.sleepMode ? root.sleepMode.sleepDelayMin : 0
            to: root.sleepMode ? root.sleepMode.sleepDelayMax : 0
            unitText: root.sleepMode ? root.sleepMode.sleepMeasurementUnit() : ""
        }

        FeatureSpinBox {
            objectName: "hibernateBox"
            visible: root.sleepMode !== null && !root.gamingBrand
            feature: root.gamingBrand ? null : root.sleepMode
            switchName: "hibernateModeEnabled"
            valueName: "hibernateDelay"
            title: qsTr("Hibernate")
            tooltip: qsTr("Hibernate turns off the keyboard until a key is\npressed, saving more power when you’re not using it")
            from: root.sleepMode ? root.sleepMode.hibernateDelayMin : 0
            to: root.sleepMode ? root.sleepMode.hibernateDelayMax : 0
            unitText: root.sleepMode ? root.sleepMode.hibernateMeasurementUnit() : ""
        }

        // The gaming-brand mouse hibernates at the latest after it sleeps, and
        // has no hibernation switch.
        Column {
            id: brandHibernate
            objectName: "brandHibernate"
            visible: root.sleepMode !== null && root.gamingBrand
            spacing: 8

            readonly property QtObject feature: root.gamingBrand ? root.sleepMode : null

            // In line with the check boxes' titles beside it (their padding is 2).
            ZelLabel {
                objectName: "brandHibernateTitle"
                topPadding: 2
                bottomPadding: 2
                text: qsTr("Hibernate")
                font: ZelFont.mediumRegular
            }
            ZelSpinBox {
                id: brandSpin
                objectName: "brandHibernateSpin"

                readonly property bool arrowHeld: up.pressed || down.pressed

                width: Math.max(90, implicitWidth)
                stepSize: 1
                to: brandHibernate.feature ? brandHibernate.feature.hibernateDelayMax : 0
                from: {
                    if (!brandHibernate.feature)
                        return 0
                    const least = brandHibernate.feature.hibernateDelayMin
                    return sleepBox.checked ? Math.max(least, sleepBox.value) : least
                }
                unitText: brandHibernate.feature ? brandHibernate.feature.hibernateMeasurementUnit() : ""

                function passOn() {
                    if (brandHibernate.feature && !arrowHeld && brandHibernate.feature.hibernateDelay !== value)
                        brandHibernate.feature.hibernateDelay = value
                }
                function show() {
                    if (brandHibernate.feature)
                        value = brandHibernate.feature.hibernateDelay
                }

                onValueModified: passOn()
                onArrowHeldChanged: passOn()
                Component.onCompleted: show()
                Connections {
                    target: brandHibernate.feature
                    function onHibernateDelayChanged() { Qt.callLater(brandSpin.show) }
                }
                // The dialog outlives the devices it shows: each new feature shows its own delay.
                Connections {
                    target: brandHibernate
                    function onFeatureChanged() { brandSpin.show() }
                }
            }
        }

        FeatureSpinBox {
            objectName: "lowBatteryBox"
            visible: root.batteryAdjustable && root.lowLevelAdjustable
            feature: root.batteryAdjustable && root.lowLevelAdjustable ? root.battery : null
            switchName: "lowStateEnabled"
            valueName: "lowLevel"
            title: qsTr("Low battery")
            tooltip: qsTr("When the battery reaches the low level, the backlight\nwill remain active, but the mouse will flash red light every 10 minutes")
            from: root.battery ? root.battery.lowLevelMin : 0
            to: root.battery ? root.battery.lowLevelMax : 0
            unitText: "%"
        }
        FeatureSpinBox {
            objectName: "criticalBatteryBox"
            visible: root.batteryAdjustable && root.criticalLevelAdjustable
            feature: root.batteryAdjustable && root.criticalLevelAdjustable ? root.battery : null
            switchName: "criticalStateEnabled"
            valueName: "criticalLevel"
            title: qsTr("Critical battery")
            tooltip: qsTr("When the battery reaches the critical level, the backlight\nwill be disabled, and the mouse will flash red light every 10 seconds")
            from: root.battery ? root.battery.criticalLevelMin : 0
            to: root.battery ? root.battery.criticalLevelMax : 0
            unitText: "%"
        }
    }
}
