import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// The window's columns and top strip for a device with most screens; the
// screens' own panels come with their features.
Rectangle {
    color: ZelColor.background

    QtObject { id: feature }
    FakeKeyboardSound { id: soundFeature }
    FakeHaptics { id: hapticsFeature }
    FakeDeviceFeatures {
        id: features
        lightings: FakeLightings {}
        actions: feature
        haptics: hapticsFeature
        keyboardPerformance: FakeKeyboardPerformance {}
        socd: feature
        modTap: FakeModTap {}
        sound: soundFeature
    }

    MainContent {
        anchors.fill: parent
        features: features
        Component.onCompleted: currentScreen = MainContent.Screen.Actions
    }
    MainTopPanel {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 10
        updateAvailable: true
    }
}
