import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// An inoperable device: no screens, and the control panel says why.
Rectangle {
    color: ZelColor.background

    QtObject { id: feature }
    QtObject { id: fwUpdate; property bool updateAvailable: true }
    FakeDeviceFeatures {
        id: features
        inoperable: true
        lightings: FakeLightings {}
        fwUpdate: fwUpdate
    }

    MainContent {
        anchors.fill: parent
        features: features
    }
}
