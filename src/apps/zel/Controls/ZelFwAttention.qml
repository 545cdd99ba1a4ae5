import QtQuick 2.15
import QtQuick.Layouts 1.15
import Global 1.0

// The warning before a firmware is chosen by hand.
RowLayout {
    spacing: 8

    ZelAttentionTag {
        Layout.alignment: Qt.AlignTop
        tooltipText: ""
    }
    ZelLabel {
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font: ZelFont.mediumRegular
        text: qsTr("ATTENTION: Please make sure to select the correct device! Flashing your device with a wrong firmware can put it into a permanently unusable state.")
    }
}
