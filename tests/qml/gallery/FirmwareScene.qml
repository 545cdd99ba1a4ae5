import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../fakes"

// The background of the firmware scenes: a fake update feature of a K87W, its
// device information and controller, as FirmwareDevice joins them.
Rectangle {
    property alias feature: fakeFeature
    property alias info: fakeInfo
    property alias controller: fakeController
    property alias device: firmwareDevice

    color: ZelColor.background

    FakeFwUpdate {
        id: fakeFeature
        updateAvailable: true
        lastVersion: 0x0111
    }
    QtObject {
        id: fakeInfo
        property string modelName: "K87W"
        property string codeName: "K87W"
        property bool isWireless: true
    }
    QtObject {
        id: fakeController
        property bool isInoperable: false
        property int fwVersion: 0x0110
    }
    FirmwareDevice {
        id: firmwareDevice
        feature: fakeFeature
        deviceInfo: fakeInfo
        controller: fakeController
    }
}
