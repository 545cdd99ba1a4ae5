import QtQuick 2.15
import CppTypes 1.0
import Global 1.0
import Widgets 1.0
import ZelTestFakes 1.0

// The demonstration keyboard in the keyboard view: above as the actions
// screen shows it (one key selected, two locked, one hidden, layer buttons),
// below as the custom lighting screen shows it (per-key colours).
Rectangle {
    color: ZelColor.background

    FakeDeviceInfo {
        id: info
        modelPicture: Qt.resolvedUrl("../../fakes/demo/picture.svg")
        Component.onCompleted: loadLayout(Qt.resolvedUrl("../../fakes/demo/layout.json"))
    }

    function rainbow(count) {
        const colors = []
        for (let i = 0; i < count; ++i)
            colors.push(Qt.hsva((i % 16) / 16, 1, 1, 1))
        return colors
    }

    readonly property bool shotReady: actionsView.keysLoaded && !actionsView.busy
                                      && lightingView.keysLoaded && !lightingView.busy

    Column {
        anchors.centerIn: parent
        spacing: 0

        DeviceView {
            id: actionsView
            width: 731
            height: 409
            deviceInfo: info
            deviceImage: info.modelPicture
            deviceImageScale: info.modelPictureScale
            deviceKeys: info.keysInfo
            selectedKeys: [DeviceKeys.Key_G]
            lockedKeys: [DeviceKeys.Key_Q, DeviceKeys.Key_W]
            hiddenKeys: [DeviceKeys.Key_Fn]
            additionalLayersVisible: true
            additionalLayers: [LayersParameters.WinDefault, LayersParameters.WinFn]
            allowMultiselection: false
        }

        DeviceView {
            id: lightingView
            width: 731
            height: 409
            deviceInfo: info
            deviceImage: info.modelPicture
            deviceImageScale: info.modelPictureScale
            deviceKeys: info.keysInfo
            lightingKeysColors: rainbow(83)
            lightingColorPreview: "#00ff00"
        }
    }
}
