import QtQuick 2.15
import UtilsQt 1.0

// The program's icon in the system tray: shows the window, quits, and
// carries the critical battery messages.
TrayIcon {
    id: root

    property bool updateAvailable: false
    // How long a battery message stays.
    readonly property int messageTime: 3000

    signal showRequested()
    signal quitRequested()

    // "Dongle" names the receiver, but the battery is the wireless device's.
    function batteryMessageTitle(deviceName) {
        return String(deviceName).replace("Dongle", "Wireless")
    }

    // Where the desktop has no tray to carry it, the message is left out; the
    // log says so once.
    property bool missedMessageLogged: false

    function showCriticalBattery(deviceName) {
        if (!available || !supportsMessages) {
            if (!missedMessageLogged) {
                missedMessageLogged = true
                console.info("No system tray with messages: critical battery messages are not shown")
            }
            return
        }
        showMessage(batteryMessageTitle(deviceName),
                    qsTr("The device has a critical battery level. Please plug it into a charger."),
                    TrayIcon.Critical, messageTime)
    }

    iconSource: updateAvailable ? "qrc:/app_icon_update.svg" : "qrc:/app_icon.svg"
    tooltip: qsTr("Zelmar v%1").arg(Qt.application.version.split("-")[0])
    openText: qsTr("Open")
    quitText: qsTr("Quit")
    // Always shown where there is a tray; where there is none, showing would
    // only earn a warning.
    visible: available

    onTriggered: root.showRequested()
    onOpenTriggered: root.showRequested()
    onQuitTriggered: root.quitRequested()
}
