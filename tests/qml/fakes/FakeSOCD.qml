import QtQuick 2.15
import CppTypes 1.0

// An SOCD feature with the interface's properties, for screens shown without
// a device: switched on, with the Windows and Mac layers and a known shortcut.
QtObject {
    property int maxPairCount: 5
    property bool enabled: true
    property var layers: [LayersParameters.WinDefault, LayersParameters.MacDefault]
    property int activeLayer: LayersParameters.WinDefault
    property bool hasKnownShortcut: true
}
