import QtQuick 2.15
import CppTypes 1.0

// A mod-tap feature with the class's properties, for screens shown without a
// device: the four conflict keys of the maker's keyboards, in Arrows mode.
QtObject {
    property var conflictKeys: [DeviceKeys.Key_Fn, DeviceKeys.Key_RightShift, DeviceKeys.Key_Menu,
                                DeviceKeys.Key_RightCtrl]
    property int mode: ModTapMode.Arrows
}
