import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A lighting effect: its picture with its title over it, and a check mark
// while it is the chosen one.
T.Button {
    id: control

    property url backgroundSource
    property int backgroundWidth: 122
    property int backgroundHeight: 50

    readonly property int checkMarkSize: 21

    implicitWidth: backgroundWidth
    implicitHeight: backgroundHeight
    hoverEnabled: true
    font: ZelFont.mediumBold
    // The title stays centred and clear of the check mark at the right edge
    // (the mark's circle leaves a pixel of its box blank all round): a
    // button a pixel narrower than its neighbour in the next column still
    // writes "Wellenringe" whole.
    leftPadding: checkable ? checkMarkSize : 6
    rightPadding: checkable ? checkMarkSize : 6

    // A long title takes a second line between its words, never within one
    // (ZelGlobals.unbrokenWords). A word wider than the button is set a
    // little smaller (never below four fifths of its type, where it would
    // read as tiny beside the others); what still does not fit is shortened,
    // and shown whole on hover.
    contentItem: Text {
        id: title
        text: ZelGlobals.unbrokenWords(control.text)
        font: control.font
        color: ZelColor.selected
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
        minimumPixelSize: Math.ceil(control.font.pixelSize * 0.8)
        elide: Text.ElideRight

        ZelToolTip {
            text: control.text
            visible: control.hovered && title.truncated
        }
    }

    // The picture fills the button, as wide as its column makes it: the
    // hover's shade and the check mark lie on the picture, not a few pixels
    // past its edge.
    background: Item {
        implicitWidth: control.backgroundWidth
        implicitHeight: control.backgroundHeight

        Image {
            objectName: "effectPicture"
            anchors.fill: parent
            sourceSize: Qt.size(control.backgroundWidth, control.backgroundHeight)
            source: control.backgroundSource
        }
        Rectangle {
            objectName: "effectShade"
            anchors.fill: parent
            radius: 5
            opacity: 0.3
            visible: control.hovered || control.pressed || control.visualFocus
            color: control.pressed || control.visualFocus ? ZelColor.mainBlack : ZelColor.mainSelected
        }
        Image {
            objectName: "checkMark"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: control.checkMarkSize
            height: control.checkMarkSize
            sourceSize: Qt.size(control.checkMarkSize, control.checkMarkSize)
            source: "qrc:/check.svg"
            visible: control.checkable && control.checked
        }
    }

    DisabledVis {}
}
