import QtQuick 2.15
import Global 1.0
import "qrc:/Screens/AppSettings"
import "../../fakes"

// The settings page of the software version: software updates switched off.
Rectangle {
    width: 680
    height: 470
    color: ZelColor.background

    FakeUpdateModule {
        id: updates
        swUpdateIsDisabled: true
    }

    PageVersionUpdate {
        anchors.fill: parent
        updateModule: updates
    }
}
