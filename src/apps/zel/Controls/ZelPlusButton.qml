import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A round "+" button.
T.Button {
    id: control

    readonly property color plusColor: ZelColor.resolvedThemeName === ThemeNames.dark && !pressed
                                       ? "#000000" : "#FFFFFF"

    implicitWidth: 47
    implicitHeight: 47
    hoverEnabled: true

    background: Rectangle {
        radius: width / 2
        color: {
            if (!control.enabled)
                return ZelColor.defaultGrey
            if (control.pressed)
                return ZelColor.mainSelected
            if (control.highlighted)
                return control.hovered ? ZelColor.hoverClicked : ZelColor.mainSelected
            return control.hovered || control.visualFocus ? ZelColor.itemHover2 : ZelColor.itemHover
        }
    }

    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: 2
            radius: 1
            color: control.plusColor
        }
        Rectangle {
            anchors.centerIn: parent
            width: 2
            height: 18
            radius: 1
            color: control.plusColor
        }
    }
}
