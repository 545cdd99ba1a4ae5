import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0
import "qrc:/Screens/DeviceSettings"
import "../../fakes"

// The pairing section's texts: a paired dongle, one waiting for its device, one
// that finds two devices of its partner's product, and a chip-vendor dongle
// (no mode to switch) that is ready.
Rectangle {
    color: ZelColor.backgroundGrey
    width: 620
    height: column.implicitHeight + 40

    FakePairingModule { id: one; oneDeviceToPair: true }
    FakePairingModule { id: two; oneDeviceToPair: false }
    QtObject { id: mode }

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: 580
        spacing: 10

        PairingSection {
            Layout.fillWidth: true
            dongle: FakePairingDongle { isConnected: true; isReadyToPair: true }
            deviceMode: mode
            pairingModule: one
        }
        PairingSection {
            Layout.fillWidth: true
            dongle: FakePairingDongle {}
            deviceMode: mode
            pairingModule: one
        }
        PairingSection {
            Layout.fillWidth: true
            dongle: FakePairingDongle { isReadyToPair: true }
            deviceMode: mode
            pairingModule: two
        }
        PairingSection {
            Layout.fillWidth: true
            dongle: FakePairingDongle { isReadyToPair: true }
            pairingModule: one
        }
    }
}
