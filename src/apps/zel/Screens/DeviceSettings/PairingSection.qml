import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import Controls 1.0

// The device settings' last section, on a dongle: whether its wireless device is
// paired, what is missing before it can be, and the button that pairs the two.
// The dongle's pairing feature is null while the device has none; the pairing
// module is the root context's "PairingModule".
ColumnLayout {
    id: root

    property QtObject dongle: null
    // The device's connection-mode feature: a device with one pairs in its WiFi mode.
    property QtObject deviceMode: null
    property QtObject pairingModule: null
    // Whether the firmware section above ends in its own line (its force-update check box)
    // or has nothing at all; the separator is drawn only where neither.
    property bool firmwareShown: false
    property bool forceUpdateShown: false

    readonly property bool isPairingVisible: dongle !== null && dongle.isPairingVisible
    readonly property bool connected: dongle !== null && dongle.isConnected
    readonly property bool ready: dongle !== null && dongle.isReadyToPair
    readonly property bool oneDeviceToPair: pairingModule !== null && pairingModule.oneDeviceToPair
    readonly property string suffix: deviceMode !== null ? qsTr(" (Switch the device to the WiFi mode)") : ""
    readonly property string text: {
        if (connected)
            return qsTr("Your device is paired.")
        if (oneDeviceToPair || !ready)
            return qsTr("Your device is not paired.\nPlease plug in both the device and dongle \nto pair them.") + suffix
        return qsTr("Your device is not paired. In order to pair \na device with a dongle, please make sure \nthat only ONE keyboard is connected to the system.") + suffix
    }
    readonly property bool pairEnabled: dongle !== null && !connected && ready && oneDeviceToPair

    // "Pair" was pressed: the settings dialog opens the pairing dialog, starts the pairing and closes.
    signal pairRequested()

    objectName: "pairingSection"
    spacing: 20
    visible: isPairingVisible

    Rectangle {
        objectName: "pairingSeparator"
        Layout.fillWidth: true
        implicitHeight: 1
        color: ZelColor.defaultGrey
        visible: !root.forceUpdateShown && root.firmwareShown && root.isPairingVisible
    }
    Rectangle {
        Layout.fillWidth: true
        // Taller only where a translation or the suffix needs a fourth line.
        implicitHeight: Math.max(65, row.implicitHeight + 16)
        radius: 3
        color: ZelColor.background

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 15
            anchors.rightMargin: 15
            spacing: 10

            ZelLabel {
                objectName: "pairingText"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: root.text
                font: ZelFont.mediumRegular
                color: ZelColor.secondaryGrey
            }
            Item { Layout.fillWidth: true }
            ZelButton {
                objectName: "pairButton"
                text: qsTr("Pair")
                enabled: root.pairEnabled
                onClicked: root.pairRequested()
            }
        }
    }
}
