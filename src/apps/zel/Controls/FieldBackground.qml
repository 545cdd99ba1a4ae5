import QtQuick 2.15
import Global 1.0

// The frame of the text inputs.
Rectangle {
    property Item field: null

    radius: 4
    color: field && field.enabled ? ZelColor.backgroundGrey : ZelColor.defaultGrey
    border.width: 1
    border.color: {
        if (field && field.activeFocus)
            return ZelColor.mainSelected
        return field && field.hovered ? ZelColor.itemGrey : ZelColor.defaultGrey
    }
}
