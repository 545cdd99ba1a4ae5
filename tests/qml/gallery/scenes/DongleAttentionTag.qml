import QtQuick 2.15
import Global 1.0
import Controls 1.0

// The badge on the picture of a dongle whose device is not linked. The
// catalogue's dongles have no icon of their own yet: the disc and the sign.
Rectangle {
    color: ZelColor.background
    width: 200
    height: 200

    ZelDongleAttentionTag {
        anchors.centerIn: parent
    }
}
