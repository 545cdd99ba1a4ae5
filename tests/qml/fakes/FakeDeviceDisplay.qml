import QtQuick 2.15

// A device display with the real one's properties, for screens shown without
// a device: 240 × 135, the default picture in use; records what is asked of it.
QtObject {
    property size displaySize: Qt.size(240, 135)
    property bool imageUploadInProgress: false
    property int uploadProgress: 0
    property bool imageProcessingInProgress: false
    property bool defaultBootImage: true
    property bool defaultBackgroundImage: true
    property int selectedBackgroundImage: -1
    property var calls: []

    function addBootImage(path, rect) { calls.push(["addBootImage", path, rect]) }
    function addBackgroundImage(path, rect) { calls.push(["addBackgroundImage", path, rect]) }
    function removeBootImage(index) { calls.push(["removeBootImage", index]) }
    function removeBackgroundImage(index) { calls.push(["removeBackgroundImage", index]) }
    function selectBootImage(index) { calls.push(["selectBootImage", index]) }
}
