import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A small icon button of the window strip and of dialog headers.
T.AbstractButton {
    id: control

    enum Type { Close, Feedback, Minimize, Settings, Copy, Custom }

    property int buttonType: IconButton.Type.Custom
    // The picture of a Custom button.
    property url source
    property bool backgroundHighlighted: false
    readonly property bool mousePressDisablesVisualFocus: true

    readonly property url picture: {
        switch (buttonType) {
        case IconButton.Type.Close: return "qrc:/close.svg"
        case IconButton.Type.Feedback: return "qrc:/feedback.svg"
        case IconButton.Type.Minimize: return "qrc:/minimize.svg"
        case IconButton.Type.Settings: return "qrc:/settings.svg"
        case IconButton.Type.Copy: return "qrc:/copy.svg"
        }
        return source
    }
    readonly property bool backgroundShown: hovered || pressed || visualFocus || backgroundHighlighted
    readonly property color backgroundColor: buttonType === IconButton.Type.Close || pressed
                                             ? ZelColor.mainSelected : ZelColor.itemHover

    implicitWidth: 26
    implicitHeight: 20
    hoverEnabled: true

    background: Rectangle {
        implicitWidth: 26
        implicitHeight: 20
        radius: 3
        color: control.backgroundShown ? control.backgroundColor : "transparent"
    }

    contentItem: Item {
        TintedImage {
            anchors.centerIn: parent
            width: 14
            height: 14
            sourceSize: Qt.size(28, 28)
            source: control.picture
            color: control.backgroundShown ? ZelColor.selected : ZelColor.itemGrey
        }
    }

    DisabledVis {}
}
