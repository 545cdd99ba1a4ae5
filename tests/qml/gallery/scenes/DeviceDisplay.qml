import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../../fakes"

// The Screen page: the panel on its "Main screen" and "Boot" tabs beside the
// device panel's view of the display.
Rectangle {
    id: root
    width: 1360
    height: 840
    color: ZelColor.background

    Rectangle {
        width: 700
        height: parent.height
        color: ZelColor.sideMenu2

        Row {
            x: 30
            y: 30
            spacing: 90

            DeviceDisplayPanel {
                width: 261
                height: 780
                feature: FakeDeviceDisplay {}
            }
            DeviceDisplayPanel {
                width: 261
                height: 780
                mode: DeviceDisplayPanel.Screen.Boot
                feature: FakeDeviceDisplay {}
            }
        }
    }

    DisplayView {
        x: 700 + (660 - width) / 2
        y: 200
    }
}
