import QtQuick 2.15
import CppTypes 1.0

// The M5's four factory presets as HapticsModel lists them, for screens shown
// without a device.
ListModel {
    ListElement { name: "Basic"; tickMode: HapticsProperties.Round; tickDistance: 17; tickForce: 40; tickLength: 14
                  speedCompensation: -3; freeWheelingEnabled: false; freeWheelingThreshold: 6 }
    ListElement { name: "Smooth"; tickMode: HapticsProperties.Sharp; tickDistance: 10; tickForce: 24; tickLength: 13
                  speedCompensation: 0; freeWheelingEnabled: true; freeWheelingThreshold: 6 }
    ListElement { name: "Precision"; tickMode: HapticsProperties.Round; tickDistance: 7; tickForce: 40; tickLength: 14
                  speedCompensation: 3; freeWheelingEnabled: false; freeWheelingThreshold: 6 }
    ListElement { name: "Control"; tickMode: HapticsProperties.Sharp; tickDistance: 13; tickForce: 40; tickLength: 20
                  speedCompensation: 0; freeWheelingEnabled: false; freeWheelingThreshold: 6 }
}
