import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Global 1.0

T.Label {
    font: ZelFont.smallRegular
    color: ZelColor.mainBlack
    linkColor: ZelColor.mainSelected

    DisabledVis {}
}
