import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// Starts and stops the recording of a macro: a flat button with the record or
// stop picture and its text.
T.Button {
    id: control

    property bool recording: ZelGlobals.macroRecordingOrEditing
    readonly property string pictureName: recording ? "stop" : (hovered || visualFocus ? "hovered_start" : "start")

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(24, implicitContentHeight + topPadding + bottomPadding)
    padding: 2
    flat: true
    hoverEnabled: true
    font: ZelFont.smallRegular
    text: recording ? qsTr("Stop Recording") : qsTr("Start Recording")

    contentItem: Row {
        spacing: 6

        Image {
            objectName: "recordingPicture"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/macro/" + control.pictureName + "_record.svg"
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            font: control.font
            // The button has no fill: a hovered label takes the accent of its picture.
            color: control.hovered || control.visualFocus ? ZelColor.mainSelected : ZelColor.mainBlack
        }
    }

    DisabledVis {}
}
