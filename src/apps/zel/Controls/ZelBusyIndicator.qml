import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.BusyIndicator {
    id: control

    implicitWidth: 50
    implicitHeight: 50

    contentItem: AnimatedSprite {
        source: ZelColor.loaderImagePath
        frameWidth: 62
        frameHeight: 63
        frameCount: 8
        frameDuration: 150
        interpolate: false
        running: control.running && control.visible
        visible: control.running
    }
}
