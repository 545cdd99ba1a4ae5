import QtQuick 2.15
import CppTypes 1.0

// A lighting adapter with the interface's properties, for screens shown
// without a device: by default a 19-mode keyboard on Wave, with speed,
// colour and the two directions of Wave.
QtObject {
    property var lightingNames: ["Lightings_Evision"]
    property string currentLightingName: lightingNames[0]
    property var titles: ({ Lightings_Evision: "Lighting", SideLightings_Evision: "Side Lighting",
                            Lightings_Tessora: "Lighting" })
    property var availableModes: [LightingParameters.Breathing, LightingParameters.Curve, LightingParameters.Custom,
        LightingParameters.Radiation, LightingParameters.Ripples, LightingParameters.Rolling, LightingParameters.Scan,
        LightingParameters.SingleKey, LightingParameters.Spectrum, LightingParameters.Static, LightingParameters.Wave]
    property int mode: LightingParameters.Wave
    property int direction: LightingParameters.Right
    property var availableDirections: [LightingParameters.Right, LightingParameters.Left]
    property int delay: 2
    property int minDelay: 0
    property int maxDelay: 4
    property int brightness: 3
    property int minBrightness: 0
    property int maxBrightness: 4
    property color color: "#e4003a"
    property bool isRandom: false
    property var customColors: []
    property bool hasDelay: true
    property bool hasColors: true
    property bool hasRandom: true
    property bool writeInProgress: false
    property bool isSmoothChanging: true
    property bool hasLightingsEnabled: false
    property bool lightingsEnabled: true

    function lightingTitle(name) { return titles[name] !== undefined ? titles[name] : "" }
}
