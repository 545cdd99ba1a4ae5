import QtQuick 2.15
import CppTypes 1.0
import Global 1.0
import "qrc:/Screens"
import "qrc:/Screens/DeviceSettings"
import "../../fakes"

// The Lighting screen of the desk pad (system lighting and the interactive
// effect), of a keyboard with main and side lighting (two tabs), of an
// extended keyboard (its own effect order and directions), and the Extra
// Lighting section of the device settings.
Rectangle {
    width: 1003
    height: 860
    color: ZelColor.background

    Row {
        spacing: 20

        Rectangle {
            width: 321
            height: 860
            color: ZelColor.sideMenu2
            LightingPanel {
                x: 30; y: 30; width: 261; height: 800
                feature: FakeLightings {
                    lightingNames: ["Lightings_Tessora"]
                    availableModes: [LightingParameters.Wave, LightingParameters.Blinking, LightingParameters.Breathing,
                                     LightingParameters.Static, LightingParameters.Curve, LightingParameters.Spectrum]
                    mode: LightingParameters.Breathing
                    availableDirections: []
                }
                deskPad: QtObject {
                    property bool systemLighting: false
                    property bool interactiveEffect: true
                }
            }
        }
        Rectangle {
            width: 321
            height: 860
            color: ZelColor.sideMenu2
            LightingPanel {
                x: 30; y: 30; width: 261; height: 800
                feature: FakeLightings {
                    lightingNames: ["Lightings_Evision", "SideLightings_Evision"]
                    currentLightingName: "SideLightings_Evision"
                    availableModes: [LightingParameters.Breathing, LightingParameters.Ripples,
                                     LightingParameters.SingleKey, LightingParameters.Spectrum,
                                     LightingParameters.Static, LightingParameters.Wave]
                    mode: LightingParameters.Static
                    hasDelay: false
                    hasRandom: false
                    availableDirections: []
                }
            }
        }
        Rectangle {
            width: 321
            height: 860
            color: ZelColor.sideMenu2
            LightingPanel {
                x: 30; y: 30; width: 261; height: 800
                feature: FakeLightings {
                    availableModes: [LightingParameters.FlowingLight, LightingParameters.WaterRipple,
                        LightingParameters.StarDots, LightingParameters.Flow, LightingParameters.Shadow,
                        LightingParameters.Layers, LightingParameters.ColorSpring, LightingParameters.SilentSnow,
                        LightingParameters.Neon, LightingParameters.Radiant, LightingParameters.Loop,
                        LightingParameters.ColorGrid, LightingParameters.Snowfall, LightingParameters.Meteor,
                        LightingParameters.SineWave, LightingParameters.Static, LightingParameters.Breathing,
                        LightingParameters.Spectrum, LightingParameters.Custom]
                    mode: LightingParameters.FlowingLight
                    isRandom: true
                    direction: LightingParameters.Up
                    availableDirections: [LightingParameters.Up, LightingParameters.Down,
                                          LightingParameters.Right, LightingParameters.Left]
                }
            }
        }
    }
    // Over the empty lower parts of the second and third panels.
    Rectangle {
        x: 351
        y: 730
        width: 480
        height: 100
        color: ZelColor.background
        ExtraLightingSection {
            x: 20; y: 20; width: 460
            feature: QtObject {
                property color dongleColor: "#00a0ff"
                property color logoColor: "#e4003a"
            }
        }
    }
}
