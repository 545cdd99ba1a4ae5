import QtQuick 2.15
import CppTypes 1.0

// Stands in for SOCDListModel with three pairs, the second selected.
ListModel {
    property int selectedIndex: 1
    readonly property int currentFirstKey: DeviceKeys.Key_W
    readonly property int currentSecondKey: DeviceKeys.Key_S
    readonly property var lockedKeys: [DeviceKeys.Key_A, DeviceKeys.Key_D, DeviceKeys.Key_W, DeviceKeys.Key_S,
                                       DeviceKeys.Key_Left]
    function append() { return false }

    ListElement { mode: 0; itemMode: "Later input priority"; firstKey: 2; firstKeyName: "A"; secondKey: 5; secondKeyName: "D" }
    ListElement { mode: 2; itemMode: "Absolute priority"; firstKey: 24; firstKeyName: "W"; secondKey: 20; secondKeyName: "S" }
    ListElement { mode: 3; itemMode: "Neutral"; firstKey: 0; firstKeyName: "Left Arrow"; secondKey: 0; secondKeyName: "" }
}
