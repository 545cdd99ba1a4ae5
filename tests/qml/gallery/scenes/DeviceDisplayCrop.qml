import QtQuick 2.15
import QtQuick.Controls 2.15
import Global 1.0
import Controls 1.0

// The crop dialog over a picture of the display's surroundings, the crop
// rectangle at the display's ratio.
Rectangle {
    id: root
    width: 1360
    height: 840
    color: ZelColor.background

    property bool shotReady: crop.opened && crop.picture.status === Image.Ready && crop.cropRect.width > 0

    function prepareShot() {
        crop.openCropper("qrc:/images/display_view.png")
    }

    ZelCropDialog {
        id: crop
        parent: Overlay.overlay
    }
}
