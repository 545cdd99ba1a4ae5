import QtQuick 2.15
import Global 1.0
import "qrc:/Screens/AppSettings"
import "../../fakes"

// The settings page of the software version: a check under way.
Rectangle {
    width: 680
    height: 470
    color: ZelColor.background

    FakeUpdateModule {
        id: updates
        updatesCheckInProgress: true
    }

    PageVersionUpdate {
        anchors.fill: parent
        updateModule: updates
    }
}
