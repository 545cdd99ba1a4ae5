import QtQuick 2.15
import CppTypes 1.0
import Global 1.0

// Why Audio Sync hears no music: shown while the music-reactive feature is on
// and the capture of the computer's sound has ended (no sound server, no
// output, the capture lost); hidden otherwise.
ZelWarningBanner {
    id: root

    // The device's IMusicReactive, or null.
    property QtObject feature: null
    readonly property int problem: feature !== null && feature.enabled === true && feature.captureProblem !== undefined
                                   ? feature.captureProblem : IMusicReactive.NoProblem

    visible: problem !== IMusicReactive.NoProblem
    title: qsTr("The music cannot be heard")
    description: {
        switch (problem) {
        case IMusicReactive.NoSoundServer:
            return qsTr("No sound server is running (PulseAudio or PipeWire), so the sound of this computer cannot be listened to. Start one, then switch Audio Sync off and on again.")
        case IMusicReactive.NoSoundOutput:
            return qsTr("The sound server has no output to listen to. Choose a sound output, then switch Audio Sync off and on again.")
        }
        return qsTr("Listening to the sound of this computer failed. Switch Audio Sync off and on again to retry.")
    }
}
