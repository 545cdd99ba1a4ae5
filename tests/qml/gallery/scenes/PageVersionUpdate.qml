import QtQuick 2.15
import Global 1.0
import "qrc:/Screens/AppSettings"
import "../../fakes"

// The settings page of the software version: a newer version on offer.
Rectangle {
    width: 680
    height: 470
    color: ZelColor.background

    FakeUpdateModule {
        id: updates
        updateAvailable: true; newSwVersion: "2.1.0"
    }

    PageVersionUpdate {
        anchors.fill: parent
        updateModule: updates
    }
}
