import QtQuick 2.15
import CppTypes 1.0
import Global 1.0
import Widgets 1.0
import ZelTestFakes 1.0

// The device panel in custom lighting mode with the demonstration keyboard:
// three hardware profiles, the brightness slider, per-key colours, and a
// strip of three devices, the second one a dongle without its partner.
Rectangle {
    color: ZelColor.background

    FakeDeviceInfo {
        id: info
        modelPicture: Qt.resolvedUrl("../../fakes/demo/picture.svg")
        Component.onCompleted: loadLayout(Qt.resolvedUrl("../../fakes/demo/layout.json"))
    }

    QtObject {
        id: lightings
        property color color: "#ff2060"
        property var customColors: {
            const colors = []
            for (let i = 0; i < 83; ++i)
                colors.push(Qt.hsva(0.55 + (i % 14) / 60, 0.9, 1, 1))
            return colors
        }
        property int brightness: 70
        property int minBrightness: 0
        property int maxBrightness: 100
        property bool isSmoothChanging: true
        property bool hasLightingsEnabled: true
        property bool lightingsEnabled: true
        property bool writeInProgress: false
    }
    QtObject {
        id: profiles
        property int profilesCount: 3
        property int currentIndex: 1
        property bool indexUpdateInProgress: false
    }
    ListModel {
        id: devices
        ListElement { modelName: "Demo keyboard"; isSelected: true; modelPictureScale: 0.9; modelPicture: "" }
        ListElement { modelName: "Dongle"; isSelected: false; modelPictureScale: 1.0; modelPicture: "" }
        ListElement { modelName: "Other keyboard"; isSelected: false; modelPictureScale: 0.9; modelPicture: "" }
        Component.onCompleted: {
            for (let i = 0; i < count; ++i)
                setProperty(i, "modelPicture", Qt.resolvedUrl("../../fakes/demo/picture.svg").toString())
        }
    }

    readonly property bool shotReady: panel.keyboardView.keysLoaded && !panel.keyboardView.busy

    DevicePanel {
        id: panel
        anchors.right: parent.right
        width: 900
        height: parent.height
        mode: DevicePanel.Mode.CustomLighting
        deviceInfo: info
        lightings: lightings
        hwProfiles: profiles
        stripModel: devices
        Component.onCompleted: keyboardView.selectedKeys = [DeviceKeys.Key_W, DeviceKeys.Key_A, DeviceKeys.Key_S,
                                                            DeviceKeys.Key_D]
    }
}
