import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

// A tab of the sidebar: an icon above its text.
T.AbstractButton {
    id: control

    required property bool selected
    required property string iconName
    readonly property bool mousePressDisablesVisualFocus: true
    readonly property bool hoveredOrFocused: hovered || visualFocus

    // Selected icons come in a plain and a hovered red; the hovered grey
    // differs per theme.
    readonly property string iconSource: {
        if (selected)
            return "qrc:/tab_icons/selected_" + (hoveredOrFocused ? "hovered_" : "") + iconName + ".svg"
        if (hoveredOrFocused)
            return "qrc:/tab_icons/hovered_" + iconName + "_" + ZelColor.resolvedThemeName + ".svg"
        return "qrc:/tab_icons/" + iconName + ".svg"
    }
    readonly property color textColor: {
        if (selected)
            return hoveredOrFocused ? ZelColor.hoverClicked : ZelColor.mainSelected
        return hoveredOrFocused ? ZelColor.itemHover2 : ZelColor.itemGrey
    }

    // What a title's lines after its first add to the tab.
    readonly property real extraLinesHeight: title.lineCount > 1
                                             ? title.implicitHeight * (title.lineCount - 1) / title.lineCount : 0

    implicitWidth: 158
    implicitHeight: column.implicitHeight + 8
    hoverEnabled: true
    font: ZelFont.largeRegular

    contentItem: Item {
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 6

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 28
                height: 28
                sourceSize: Qt.size(56, 56)
                source: control.iconSource
            }
            Text {
                id: title
                anchors.horizontalCenter: parent.horizontalCenter
                // A long title takes a second line in its own type: shrunk to
                // the sidebar's width it would read as tiny beside the others.
                width: control.width - 8
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: control.text
                font: control.font
                color: control.textColor
            }
        }
    }

    DisabledVis {}
}
