import QtQuick 2.15
import QtQuick.Controls 2.15
import CppTypes 1.0
import UtilsQt 1.0
import Global 1.0

// The horizontal list of connected devices at the bottom of the device panel;
// a click selects a device. `model` is a filtered view over the devices list
// model (hidden devices left out); `mode` decides which picture each entry
// shows.
Item {
    id: root

    property var model: null
    property int mode: 0
    // The modes in which the lighting picture is not shown.
    property var plainPictureModes: []
    readonly property int count: list.count
    readonly property real triangleHalf: 11

    implicitHeight: 122 + triangleHalf

    ListView {
        id: list
        objectName: "devicesList"
        anchors.fill: parent
        anchors.topMargin: root.triangleHalf
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        spacing: 25
        clip: false
        model: root.model
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

        delegate: DevicesListDelegate {
            id: entry
            objectName: "deviceEntry" + index
            anchors.bottom: parent ? parent.bottom : undefined
            itemName: model.modelName ? model.modelName : ""
            itemImageScale: model.modelPictureScale ? model.modelPictureScale : 1.0
            itemIsSelected: model.isSelected === true
            controllerPtr: model.controller !== undefined ? model.controller : null
            itemImageSource: {
                const showIcon = (entry.deviceInfo !== null && entry.deviceInfo.forceModelIcon) || entry.dongleWithoutPartner
                if (showIcon && model.modelIcon && QmlUtils.isImageUrl(model.modelIcon))
                    return model.modelIcon
                if (root.plainPictureModes.indexOf(root.mode) < 0 && model.lightingsModelPicture
                        && QmlUtils.isImageUrl(model.lightingsModelPicture))
                    return model.lightingsModelPicture
                return model.modelPicture ? model.modelPicture : ""
            }
            onClicked: model.isSelected = true
        }
    }
}
