import QtQuick 2.15
import QmlTools 1.0

// The selected device's features the window and its screens use, found by
// name; each is null while the device does not have it or it is unavailable.
QtObject {
    id: root

    required property QtObject devicesListModel

    readonly property QtObject device: devicesListModel.selectedDeviceRaw
    readonly property bool inoperable: device !== null && device.isInoperable

    readonly property QtObject lightings: lightingsAccessor.feature
    readonly property QtObject actions: actionsAccessor.feature
    readonly property QtObject haptics: hapticsAccessor.feature
    readonly property QtObject mousePerformance: mousePerformanceAccessor.feature
    readonly property QtObject keyboardPerformance: keyboardPerformanceAccessor.feature
    readonly property QtObject deviceDisplay: deviceDisplayAccessor.feature
    readonly property QtObject socd: socdAccessor.feature
    readonly property QtObject modTap: modTapAccessor.feature
    readonly property QtObject sound: soundAccessor.feature
    readonly property QtObject hwProfiles: hwProfilesAccessor.feature
    readonly property QtObject deviceInfoText: deviceInfoTextAccessor.feature
    readonly property QtObject fwUpdate: fwUpdateAccessor.feature
    readonly property QtObject deviceInfo: deviceInfoAccessor.feature

    property list<QtObject> accessors: [
        FeatureAccessor { id: lightingsAccessor; featureName: "Lightings_QmlAdapter"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: actionsAccessor; featureName: "IActionConfiguration"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: hapticsAccessor; featureName: "IHaptics"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: mousePerformanceAccessor; featureName: "IMousePerformance"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: keyboardPerformanceAccessor; featureName: "IKeyboardPerformance"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: deviceDisplayAccessor; featureName: "IDeviceDisplay"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: socdAccessor; featureName: "SOCD_Vorlan"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: modTapAccessor; featureName: "ModTap_Vorlan"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: soundAccessor; featureName: "KeyboardSound_Vorlan"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: hwProfilesAccessor; featureName: "IHwProfiles"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: deviceInfoTextAccessor; featureName: "DeviceInfoText"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: fwUpdateAccessor; featureName: "IFwUpdate"; controller: root.devicesListModel.selectedDevice },
        FeatureAccessor { id: deviceInfoAccessor; featureName: "IDeviceInfo"; controller: root.devicesListModel.selectedDevice }
    ]
}
