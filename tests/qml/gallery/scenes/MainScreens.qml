import QtQuick 2.15
import Global 1.0
import "qrc:/Screens"
import "../../fakes"

// The window's columns and top strip for a device with most screens; the
// screens' own panels come with their features.
Rectangle {
    color: ZelColor.background

    QtObject { id: feature }
    FakeHaptics { id: hapticsFeature }
    FakeDeviceFeatures {
        id: features
        lightings: feature
        actions: feature
        haptics: hapticsFeature
        keyboardPerformance: feature
        socd: feature
        modTap: feature
        sound: feature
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
