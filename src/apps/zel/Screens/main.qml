import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import CppTypes 1.0

// Stands in for the main window until the interface lands: the connected
// devices, the selected one highlighted, and the virtual device on demand.
Window {
    id: root
    objectName: "RootWindow"
    width: 1360
    height: 840
    visible: !CliArguments.hasArgument(CliArguments.Minimized)
    title: "ZEL"
    color: "#1f2126"

    readonly property string virtualSubModel: "Demo"
    readonly property string virtualUid: "Demo"
    property bool virtualInjected: false

    function toggleVirtualDevice() {
        if (virtualInjected)
            DevicesListModel.removeVirtualDevice(virtualSubModel, virtualUid)
        else
            DevicesListModel.injectVirtualDevice(virtualSubModel, virtualUid)
        virtualInjected = !virtualInjected
    }

    Component.onCompleted: {
        if (DevicesListModel.enableVirtualDevice)
            toggleVirtualDevice()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Text {
            text: devices.count > 0 ? qsTr("Devices") : qsTr("No devices connected")
            color: "#e8e8ea"
            font.pixelSize: 24
        }

        ListView {
            id: devices
            objectName: "DevicesView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 6
            model: FilteredDevicesListModel {
                sourceModel: DevicesListModel
            }
            delegate: Rectangle {
                width: ListView.view.width
                height: 48
                radius: 6
                color: model.isSelected ? "#3a6df0" : "#2b2e35"

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    text: model.modelName ? model.modelName : qsTr("Device %1").arg(index + 1)
                    color: "#e8e8ea"
                    font.pixelSize: 18
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: model.isSelected = true
                }
            }
        }

        Button {
            visible: DevicesListModel.enableVirtualDevice
            text: root.virtualInjected ? qsTr("Remove virtual device") : qsTr("Add virtual device")
            onClicked: root.toggleVirtualDevice()
        }
    }
}
