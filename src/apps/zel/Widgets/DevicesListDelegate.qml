import QtQuick 2.15
import QtQml 2.15
import QtQuick.Templates 2.15 as T
import CppTypes 1.0
import QmlTools 1.0
import Global 1.0
import "DevicePanel"

// One entry of the device strip: the device's picture in a frame, with its
// name and a bar when selected, and a warning triangle when the device needs
// attention. Pins its controller while it exists.
T.Button {
    id: root

    property string itemName
    property real itemImageScale: 1.0
    // Between the picture and the card's border, above and below.
    readonly property int pictureMargin: 4
    property url itemImageSource
    property bool itemIsSelected: false
    property var controllerPtr: null

    // The features that decide the warning; overridable where there is no device.
    property QtObject deviceInfo: infoFeature.feature
    property QtObject pairingDongle: dongleFeature.feature
    property QtObject braskDeviceMode: modeFeature.feature
    property bool isInoperable: controllerAccessor.controllerRaw !== null && controllerAccessor.controllerRaw.isInoperable

    readonly property bool dongleWithoutPartner: pairingDongle !== null && !pairingDongle.isConnected
    // A wireless gaming-brand device off USB, seen without its dongle.
    readonly property bool wirelessOffUsb: braskDeviceMode !== null && pairingDongle === null
                                           && braskDeviceMode.currentMode !== usbMode
    readonly property int usbMode: 0
    readonly property bool warningShown: isInoperable || dongleWithoutPartner || wirelessOffUsb
                                         || (deviceInfo !== null && deviceInfo.forceWarningIcon)

    implicitWidth: itemIsSelected ? 200 : 124
    implicitHeight: 120
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    background: null

    ControllerAccessor {
        id: controllerAccessor
    }
    Binding {
        target: controllerAccessor
        property: "controller"
        value: root.controllerPtr
        when: root.controllerPtr !== null && root.controllerPtr !== undefined
        restoreMode: Binding.RestoreNone
    }
    PanelFeature { id: infoFeature; device: root.controllerPtr; featureName: "IDeviceInfo" }
    PanelFeature { id: dongleFeature; device: root.controllerPtr; featureName: "IPairing_Dongle" }
    PanelFeature { id: modeFeature; device: root.controllerPtr; featureName: "BraskDeviceMode" }

    contentItem: Item {
        Rectangle {
            id: frame
            objectName: "frame"
            anchors.bottom: parent.bottom
            width: parent.width
            height: root.itemIsSelected ? 120 : 67
            radius: root.itemIsSelected ? 5 : 3
            border.width: 1
            border.color: {
                if (root.activeFocus)
                    return ZelColor.itemHover
                if (root.itemIsSelected)
                    return ZelColor.defaultGrey
                if (root.pressed)
                    return ZelColor.mainSelected
                return root.hovered ? ZelColor.itemHover : ZelColor.defaultGrey
            }
            color: root.itemIsSelected && (root.isInoperable || root.dongleWithoutPartner)
                   ? Qt.rgba(228 / 255, 0, 0, 0.1) : "transparent"

            // The picture keeps clear of the card's border: a mouse drawn to
            // its picture's edge read as cut flat where it touched it.
            Column {
                anchors.fill: parent
                anchors.margins: 1
                topPadding: root.pictureMargin
                spacing: 9

                Image {
                    objectName: "picture"
                    width: parent.width
                    height: root.itemIsSelected ? parent.height - root.pictureMargin - 9 - nameText.height - 9 - 5
                                                : parent.height - 2 * root.pictureMargin
                    fillMode: Image.PreserveAspectFit
                    scale: root.itemImageScale
                    smooth: true
                    asynchronous: true
                    sourceSize: Qt.size(198 * root.itemImageScale, 76 * root.itemImageScale)
                    source: root.itemImageSource
                }
                Text {
                    id: nameText
                    visible: root.itemIsSelected
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: root.itemName
                    font: ZelFont.mediumRegular
                    color: ZelColor.mainBlack
                }
                Rectangle {
                    objectName: "selectionBar"
                    visible: root.itemIsSelected
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 20
                    height: 5
                    radius: 2
                    color: "transparent"
                    border.width: 1
                    border.color: ZelColor.defaultGrey

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: parent.height / 2
                        color: ZelColor.mainSelected
                    }
                }
            }
        }

        Image {
            objectName: "warningTriangle"
            visible: root.warningShown
            source: "qrc:/attention_triangle.svg"
            x: frame.width - width / 2
            y: frame.y - height / 2
        }
    }
}
