import QtQuick 2.15
import Global 1.0
import Controls 1.0

// The busy overlay once its delay has passed, over a piece of interface.
Rectangle {
    color: ZelColor.background

    function prepareShot() {
        overlay.open()
    }

    Column {
        anchors.centerIn: parent
        spacing: 12
        ZelLabel { text: "Switching the hardware profile…"; font: ZelFont.largeRegular }
        ZelButton { text: "Blocked" }
    }

    ZelBusyIndicatorOverlay {
        id: overlay
        indicatorSize: 65
    }
}
