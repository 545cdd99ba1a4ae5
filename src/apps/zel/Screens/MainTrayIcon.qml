import QtQuick 2.15
import Qt.labs.platform 1.1 as Platform

// The program's icon in the system tray: shows the window, quits, and
// carries the critical battery messages.
Platform.SystemTrayIcon {
    id: root

    property bool updateAvailable: false
    property bool quitEnabled: true
    // How long a battery message stays.
    readonly property int messageTime: 3000

    signal showRequested()
    signal quitRequested()

    // "Dongle" names the receiver, but the battery is the wireless device's.
    function batteryMessageTitle(deviceName) {
        return String(deviceName).replace("Dongle", "Wireless")
    }

    function showCriticalBattery(deviceName) {
        if (!supportsMessages)
            return
        showMessage(batteryMessageTitle(deviceName),
                    qsTr("The device has a critical battery level. Please plug it into a charger."),
                    Platform.SystemTrayIcon.Critical, messageTime)
    }

    icon.source: updateAvailable ? "qrc:/app_icon_update.svg" : "qrc:/app_icon.svg"
    tooltip: qsTr("Zelmar v%1").arg(Qt.application.version.split("-")[0])

    // Always shown where there is a tray; where there is none, showing would
    // only earn a warning.
    Component.onCompleted: visible = available

    onActivated: (reason) => {
        if (reason === Platform.SystemTrayIcon.Trigger)
            root.showRequested()
    }

    menu: Platform.Menu {
        Platform.MenuItem {
            text: qsTr("Open")
            onTriggered: root.showRequested()
        }
        Platform.MenuItem {
            objectName: "quitItem"
            text: qsTr("Quit")
            enabled: root.quitEnabled
            onTriggered: root.quitRequested()
        }
    }
}
