import QtQuick 2.15
import QtGraphicalEffects 1.15
import Global 1.0

// The device panel's picture on the Screen page: the device around its
// display, fading out towards the bottom and both sides.
Item {
    id: root

    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software

    width: 731
    height: 409

    Image {
        id: picture
        objectName: "displayViewPicture"
        anchors.centerIn: parent
        source: "qrc:/images/display_view.png"
        scale: 0.89
        smooth: true
        visible: !root.effects
    }

    // The two fades, as one mask: transparent where the picture stays.
    Item {
        id: mask
        anchors.fill: picture
        visible: false
        layer.enabled: root.effects

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 0.4; color: "transparent" }
                GradientStop { position: 0.7; color: "black" }
                GradientStop { position: 1.0; color: "black" }
            }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: -0.1; color: "black" }
                GradientStop { position: 0.1; color: "black" }
                GradientStop { position: 0.3; color: "transparent" }
                GradientStop { position: 0.7; color: "transparent" }
                GradientStop { position: 0.9; color: "black" }
                GradientStop { position: 1.1; color: "black" }
            }
        }
    }

    OpacityMask {
        objectName: "displayViewMask"
        anchors.fill: picture
        scale: picture.scale
        visible: root.effects
        source: picture
        maskSource: mask
        invert: true
    }

    // The software renderer draws no effects: the same fades in the panel's colour.
    Item {
        anchors.fill: picture
        scale: picture.scale
        visible: !root.effects

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.4; color: "transparent" }
                GradientStop { position: 0.7; color: ZelColor.background }
                GradientStop { position: 1.0; color: ZelColor.background }
            }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.1; color: ZelColor.background }
                GradientStop { position: 0.3; color: "transparent" }
                GradientStop { position: 0.7; color: "transparent" }
                GradientStop { position: 0.9; color: ZelColor.background }
            }
        }
    }
}
