import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A language of the language page.
T.AbstractButton {
    id: control

    property bool selected: false
    // The language's name in itself; the text is its name in the interface's language.
    property string nativeName: ""
    readonly property bool mousePressDisablesVisualFocus: true

    implicitWidth: 270
    implicitHeight: 60
    hoverEnabled: true
    font: ZelFont.mediumBold

    background: Rectangle {
        radius: 5
        color: ZelColor.background
        border.width: control.selected || control.hovered || control.visualFocus ? 2 : 1
        border.color: control.selected ? ZelColor.mainSelected
                                       : control.hovered || control.visualFocus ? ZelColor.itemGrey : ZelColor.defaultGrey
    }

    contentItem: Item {
        implicitWidth: names.implicitWidth
        implicitHeight: names.implicitHeight

        Column {
            id: names

            readonly property color textColor: control.selected ? ZelColor.mainSelected : ZelColor.mainBlack

            anchors.verticalCenter: parent.verticalCenter
            width: parent.width

            Text {
                objectName: "nativeName"
                width: parent.width
                text: control.nativeName !== "" ? control.nativeName : control.text
                font: control.font
                color: names.textColor
                horizontalAlignment: Text.AlignHCenter
            }
            // The name in the interface's language, where it differs.
            Text {
                objectName: "translatedName"
                width: parent.width
                visible: control.nativeName !== "" && control.text !== control.nativeName
                text: control.text
                font: ZelFont.smallRegular
                color: names.textColor
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
