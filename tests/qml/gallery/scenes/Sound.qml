import QtQuick 2.15
import Global 1.0
import Widgets 1.0
import "../../fakes"

// The Sound screen: sounds on with Pond Croak chosen, and sounds off with the
// second custom slot chosen (the list dimmed).
Rectangle {
    width: 700
    height: 840
    color: ZelColor.sideMenu2

    Row {
        x: 30
        y: 30
        spacing: 40

        SoundPanel {
            width: 280
            feature: FakeKeyboardSound {}
        }
        SoundPanel {
            width: 280
            feature: FakeKeyboardSound {
                soundsEnabled: false
                selectedSound: 10
            }
        }
    }
}
