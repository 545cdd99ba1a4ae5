import QtQuick 2.15
import CppTypes 1.0

// A key-sound feature with the real one's properties, for screens shown
// without a device: sounds on, Pond Croak chosen, every sound offered.
QtObject {
    property bool soundsEnabled: true
    property int selectedSound: SoundParameters.PondCroak
    property int volume: 50
    property var availableSounds: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]
    property bool soundUploadInProgress: false
    property bool soundProcessingInProgress: false
    property int uploadProgress: 0
    property var uploads: []

    signal unsupportedFormatError()
    signal fileSizeLimitError()

    function addCustomSound(slot, path) {
        uploads.push({ slot: slot, path: path })
        return true
    }
}
