import QtQuick 2.15
import QtGraphicalEffects 1.15
import Global 1.0
import Settings 1.0

// The device panel's picture on the Screen page: the device around its
// display, fading out towards the bottom and both sides.
Item {
    id: root

    readonly property bool effects: GraphicsInfo.api !== GraphicsInfo.Software
    // The selected device's IDeviceDisplay, or null: its display shows the
    // background picture the user selected, else the stock one.
    property QtObject feature: null
    readonly property string userImage: {
        const index = feature && !feature.defaultBackgroundImage ? feature.selectedBackgroundImage : -1
        const images = ImagesSettings.backgroundImages
        return index >= 0 && index < images.length ? images[index] : ""
    }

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

        // Over the display of the stock picture (its pixels 220 to 604 across
        // and 88 to 304 down, of 820 × 460); a picture is stored already
        // fitted to the device's display.
        Image {
            objectName: "displayViewUserImage"
            x: parent.width * 220 / 820
            y: parent.height * 88 / 460
            width: parent.width * 384 / 820
            height: parent.height * 216 / 460
            visible: root.userImage !== ""
            source: root.userImage
            fillMode: Image.Stretch
            smooth: true
        }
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
